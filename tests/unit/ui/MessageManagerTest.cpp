// The bus: delivery order, snapshots per send, removal of the last equal handler, nested sends
// and errors, as the windows and managers of the game depend on them.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/MessageArgs.h"
#include "ui/MessageManager.h"
#include "ui/Singleton.h"

namespace {

// A window-like owner: its handler notes every call in a shared journal.
class Listener {
 public:
  // The journal is held by reference and must outlive the listener.
  Listener(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  void HandleMessage(const MessageBody& body) {
    // Noted before onCall runs, so a nested send appears after the entry that caused it, and a
    // handler that throws still leaves its entry.
    journal_.push_back(name_ + ":" + std::string(MessageNameText(body.name)));
    if (onCall) onCall(body);
  }
  // Each call builds a new delegate, equal to the earlier ones of this listener, so nothing has to
  // be kept for removal. It is bound to this, so the listener must stay where it is while
  // registered.
  MessageDelegate Handler() { return MessageDelegate(this, &Listener::HandleMessage); }

  // Optional extra behaviour for one test; left empty, the listener just writes its entry.
  std::function<void(const MessageBody&)> onCall;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

class MessageManagerTest : public ::testing::Test {
 protected:
  // Starts from an empty bus, whatever an earlier test registered.
  void SetUp() override { SingletonRegistry::DestroyAll(); }
  // Runs before the members are destroyed, so the bus does not outlast the listeners its delegates
  // point to.
  void TearDown() override { SingletonRegistry::DestroyAll(); }

  // Fetched anew on each use, because DestroyAll ends the life of the earlier instance.
  MessageManager& bus() { return MessageManager::Instance(); }
  void Send(MessageName name) { bus().SendMessage(name, {}); }

  // Declared before the listeners, which bind a reference to it and are destroyed first.
  std::vector<std::string> journal;
  Listener a{"a", journal}, b{"b", journal}, c{"c", journal};
};

TEST_F(MessageManagerTest, HandlersRunInRegistrationOrderWithOneSharedBody) {
  std::vector<const MessageBody*> bodies;
  a.onCall = b.onCall = [&](const MessageBody& body) {
    // Only the address is kept, for the comparison after the send; the body is not read again.
    bodies.push_back(&body);
    EXPECT_EQ(body.name, MessageName::DiamondChangeAction);
    EXPECT_FALSE(body.sender);
    EXPECT_EQ(body.ParamAs<int64_t>(0), 25);
    EXPECT_TRUE(body.ParamAs<bool>(1));
  };
  // b goes first so that registration order differs from the order of the names; c listens to
  // another message and must stay silent.
  bus().RegisterMessage(MessageName::DiamondChangeAction, b.Handler());
  bus().RegisterMessage(MessageName::DiamondChangeAction, a.Handler());
  bus().RegisterMessage(MessageName::CoinChangeAction, c.Handler());

  bus().SendMessage(MessageName::DiamondChangeAction, {25, true});

  EXPECT_EQ(journal, (std::vector<std::string>{"b:DiamondChangeAction", "a:DiamondChangeAction"}));
  ASSERT_EQ(bodies.size(), 2u);
  // Equal addresses show that both handlers received the same body and not a copy each.
  EXPECT_EQ(bodies[0], bodies[1]);
}

// Neither sending nor removing may leave an empty entry behind for a name nobody registered.
TEST_F(MessageManagerTest, SendingANameWithoutListenersDoesNothingAndCreatesNoEntry) {
  bus().SendMessage(MessageName::GuideStepClick, {true});
  bus().RemoveMessageListener(MessageName::GuideStepClick, a.Handler());
  EXPECT_FALSE(bus().HasMessageListener(MessageName::GuideStepClick));
  EXPECT_TRUE(journal.empty());
}

// Registrations are not merged: two of them give two calls, and each removal takes away one.
TEST_F(MessageManagerTest, TwiceRegisteredHandlerRunsTwiceAndOneRemovalLeavesOne) {
  bus().RegisterMessage(MessageName::LevelChangeAction, a.Handler());
  bus().RegisterMessage(MessageName::LevelChangeAction, a.Handler());
  Send(MessageName::LevelChangeAction);
  EXPECT_EQ(journal.size(), 2u);

  journal.clear();
  bus().RemoveMessageListener(MessageName::LevelChangeAction, a.Handler());
  Send(MessageName::LevelChangeAction);
  EXPECT_EQ(journal, std::vector<std::string>{"a:LevelChangeAction"});
}

TEST_F(MessageManagerTest, RemovalTakesTheLastEqualRegistration) {
  // a b a: removing the first a would leave "b a"; the last one goes, leaving "a b".
  for (Listener* listener : {&a, &b, &a}) bus().RegisterMessage(MessageName::LevelChangeAction, listener->Handler());
  bus().RemoveMessageListener(MessageName::LevelChangeAction, a.Handler());
  Send(MessageName::LevelChangeAction);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:LevelChangeAction", "b:LevelChangeAction"}));
}

TEST_F(MessageManagerTest, RemovingAnUnregisteredHandlerLeavesTheListAsItWas) {
  bus().RegisterMessage(MessageName::LevelChangeAction, a.Handler());
  bus().RegisterMessage(MessageName::LevelChangeAction, b.Handler());
  bus().RemoveMessageListener(MessageName::LevelChangeAction, c.Handler());
  // The handler is known to the bus, but under a different name, so this removal must not touch
  // the LevelChangeAction list.
  bus().RemoveMessageListener(MessageName::CoinChangeAction, a.Handler());  // a listens elsewhere
  Send(MessageName::LevelChangeAction);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:LevelChangeAction", "b:LevelChangeAction"}));
}

// The entry outlives the first removal and goes with the last. The form without a handler drops
// both registrations at once.
TEST_F(MessageManagerTest, ANameHasAnEntryExactlyWhileItHasHandlers) {
  bus().RegisterMessage(MessageName::FreeCoinGet, a.Handler());
  bus().RegisterMessage(MessageName::FreeCoinGet, b.Handler());
  EXPECT_TRUE(bus().HasMessageListener(MessageName::FreeCoinGet));
  bus().RemoveMessageListener(MessageName::FreeCoinGet, a.Handler());
  EXPECT_TRUE(bus().HasMessageListener(MessageName::FreeCoinGet));
  bus().RemoveMessageListener(MessageName::FreeCoinGet, b.Handler());
  EXPECT_FALSE(bus().HasMessageListener(MessageName::FreeCoinGet));

  bus().RegisterMessage(MessageName::FreeCoinGet, a.Handler());
  bus().RegisterMessage(MessageName::FreeCoinGet, b.Handler());
  bus().RemoveMessageListener(MessageName::FreeCoinGet);
  EXPECT_FALSE(bus().HasMessageListener(MessageName::FreeCoinGet));
  Send(MessageName::FreeCoinGet);
  EXPECT_TRUE(journal.empty());
}

TEST_F(MessageManagerTest, AHandlerRegisteredDuringASendHearsOnlyLaterSends) {
  a.onCall = [&](const MessageBody&) {
    a.onCall = nullptr;
    bus().RegisterMessage(MessageName::BuffStatusChange, c.Handler());
    // A nested send starts its own snapshot, which already has c.
    Send(MessageName::BuffStatusChange);
  };
  bus().RegisterMessage(MessageName::BuffStatusChange, a.Handler());
  bus().RegisterMessage(MessageName::BuffStatusChange, b.Handler());
  Send(MessageName::BuffStatusChange);
  // The outer send calls a, whose nested send runs a, b and c; then the outer one goes on to b and
  // ends there, since its snapshot was taken before c was registered.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:BuffStatusChange", "a:BuffStatusChange", "b:BuffStatusChange",
                                               "c:BuffStatusChange", "b:BuffStatusChange"}));

  journal.clear();
  Send(MessageName::BuffStatusChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:BuffStatusChange", "b:BuffStatusChange", "c:BuffStatusChange"}));
}

// a removes first b and then the whole entry, yet b is still called, because the running send
// works on its own snapshot. An owner can therefore be called once more after it has unregistered.
TEST_F(MessageManagerTest, AHandlerRemovedDuringASendIsStillCalledByThatSend) {
  a.onCall = [&](const MessageBody&) {
    bus().RemoveMessageListener(MessageName::BuffStatusChange, b.Handler());
    bus().RemoveMessageListener(MessageName::BuffStatusChange);
  };
  bus().RegisterMessage(MessageName::BuffStatusChange, a.Handler());
  bus().RegisterMessage(MessageName::BuffStatusChange, b.Handler());
  Send(MessageName::BuffStatusChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:BuffStatusChange", "b:BuffStatusChange"}));
  EXPECT_FALSE(bus().HasMessageListener(MessageName::BuffStatusChange));
}

TEST_F(MessageManagerTest, AMessageSentFromAHandlerIsDeliveredBeforeTheOuterSendGoesOn) {
  a.onCall = [&](const MessageBody& body) {
    if (body.name == MessageName::TrainerLevelChangeAction) Send(MessageName::UpdateTrainerImage);
  };
  bus().RegisterMessage(MessageName::TrainerLevelChangeAction, a.Handler());
  bus().RegisterMessage(MessageName::TrainerLevelChangeAction, b.Handler());
  bus().RegisterMessage(MessageName::UpdateTrainerImage, c.Handler());
  // b listens to both names, so its two entries show where the nested delivery falls: c and b
  // finish UpdateTrainerImage before b hears the outer message.
  bus().RegisterMessage(MessageName::UpdateTrainerImage, b.Handler());
  Send(MessageName::TrainerLevelChangeAction);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:TrainerLevelChangeAction", "c:UpdateTrainerImage",
                                               "b:UpdateTrainerImage", "b:TrainerLevelChangeAction"}));
}

TEST_F(MessageManagerTest, AnErrorInAHandlerSkipsTheRestAndReachesTheSender) {
  b.onCall = [](const MessageBody& body) { body.ParamAs<int64_t>(0); };  // the sender passed a bool
  for (Listener* listener : {&a, &b, &c})
    bus().RegisterMessage(MessageName::FreeUpLevelStatusChange, listener->Handler());

  // The exception passes through SendMessage to the caller. b is in the journal because it noted
  // the call before reading the parameter; c is never reached.
  EXPECT_THROW(bus().SendMessage(MessageName::FreeUpLevelStatusChange, {true}), MessageParamError);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:FreeUpLevelStatusChange", "b:FreeUpLevelStatusChange"}));

  // The bus is intact afterwards.
  journal.clear();
  // The next send has no parameters, so the typed read would throw again if it stayed in place.
  b.onCall = nullptr;
  Send(MessageName::FreeUpLevelStatusChange);
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(MessageManagerTest, TheSenderFormCarriesTheSenderAndTheArguments) {
  // This fixture has no engine of its own, and one must be running before the button is created.
  testsupport::EngineHarness harness;
  engine::GameObject* button = engine::GameObject::Create("Button");
  const EventArgs* seen = nullptr;
  a.onCall = [&](const MessageBody& body) {
    seen = &body.Args();
    EXPECT_EQ(body.sender.Get(), button);
    // The argument object is itself the single parameter; the 7 sits inside it.
    EXPECT_EQ(body.param.size(), 1u);
  };
  bus().RegisterMessage(MessageName::OnWindowShow, a.Handler());
  auto args = std::make_shared<MessageArgs>(std::vector<MessageParam>{7});
  bus().SendMessage(MessageName::OnWindowShow, button, args);
  // Handlers see the sender's own object, not a copy, and the local pointer keeps it alive after
  // the send.
  EXPECT_EQ(seen, args.get());
}

}  // namespace

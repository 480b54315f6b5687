// A bus-aware component's life: created, started (subscribed), updated, destroyed with its
// window (unsubscribed, no handler after the object is freed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "unit/ui/RecordingWindow.h"

namespace {

using uitest::Count;

// Logs the order of its lifecycle hooks and counts the messages it gets, so tests can compare the
// whole sequence at once.
class RecordingComponent : public ComponentBase {
 public:
  std::vector<std::string> hooks;
  int received = 0;

 protected:
  void OnComponentAwake() override { hooks.push_back("Awake"); }
  void OnComponentInit() override { hooks.push_back("Init"); }
  void OnComponentUpdate() override { hooks.push_back("Update"); }
  void OnComponentDestroy() override { hooks.push_back("Destroy"); }
  // Appends its one message to the inherited list and returns that list, which names what the
  // component subscribes to.
  std::vector<MessageName> AddMessage() override {
    messageList.push_back(MessageName::FreeCoinGet);
    return messageList;
  }
  void HandleMessage(const MessageBody&) override { ++received; }
};

class ComponentBaseTest : public uitest::UiTest {};

// Adding the component runs only Awake; Init, the subscription and the first Update wait for the
// next frame. A message sent before that frame would therefore not reach it.
TEST_F(ComponentBaseTest, SubscribesWhenStartedAndLeavesWhenDestroyed) {
  auto* component = engine::GameObject::Create("Item")->AddComponent<RecordingComponent>();
  EXPECT_EQ(component->hooks, std::vector<std::string>{"Awake"});
  EXPECT_FALSE(Listened(MessageName::FreeCoinGet));

  Step();
  EXPECT_TRUE(component->IsInitDone());
  EXPECT_EQ(component->hooks, (std::vector<std::string>{"Awake", "Init", "Update"}));
  Send(MessageName::FreeCoinGet);
  EXPECT_EQ(component->received, 1);

  engine::Object::Destroy(component->gameObject());
  Step();
  EXPECT_FALSE(Listened(MessageName::FreeCoinGet));
  // The component must not be read any more, so nothing is expected of its counter. The send
  // itself is the check: it has to get through without calling a handler on the destroyed object.
  Send(MessageName::FreeCoinGet);
}

TEST_F(ComponentBaseTest, AComponentNeverActivatedNeverSubscribes) {
  engine::GameObject* object = engine::GameObject::Create("Item");
  // The object is switched off before the component is added, otherwise Awake would already have
  // run.
  object->SetActive(false);
  auto* component = object->AddComponent<RecordingComponent>();
  Run(0.1);
  EXPECT_TRUE(component->hooks.empty());
  EXPECT_FALSE(Listened(MessageName::FreeCoinGet));
  engine::Object::Destroy(object);
  Step();
}

TEST_F(ComponentBaseTest, AnInactiveComponentSkipsItsUpdates) {
  engine::GameObject* object = engine::GameObject::Create("Item");
  auto* component = object->AddComponent<RecordingComponent>();
  Step();
  object->SetActive(false);
  Run(0.1);
  // The one Update comes from the frame before the object was switched off; the 0.1 s afterwards
  // add none.
  EXPECT_EQ(Count(component->hooks, "Update"), 1);
}

TEST_F(ComponentBaseTest, ClosingAWindowEndsTheComponentsInside) {
  auto* window = engine::GameObject::Create("Window")->AddComponent<uitest::RecordingWindow>();
  engine::GameObject::Create("Item", window->gameObject())->AddComponent<RecordingComponent>();
  window->ShowWindow(nullptr);
  Step();
  // Proves that the item did subscribe, so the checks after closing cannot pass merely because
  // nobody ever listened.
  ASSERT_TRUE(Listened(MessageName::FreeCoinGet));

  window->DestroyWindow();
  Step();
  EXPECT_FALSE(Listened(MessageName::FreeCoinGet));
  EXPECT_FALSE(Listened(MessageName::CoinChangeAction));
  Send(MessageName::FreeCoinGet);
}

}  // namespace

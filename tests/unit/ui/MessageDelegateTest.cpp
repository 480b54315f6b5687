// Handler identity: what makes two delegates "the same handler" for removal.
#include <gtest/gtest.h>

#include "ui/MessageBody.h"
#include "ui/MessageDelegate.h"

namespace {

// Checks when two delegates count as the same handler, for bound members, free functions and
// callables, and that calling one reaches the right code. ComponentLike offers two handlers of the
// same signature, so the member can differ while the object stays the same. The counters show
// which function ran.
struct ComponentLike {
  virtual ~ComponentLike() = default;
  virtual void HandleMessage(const MessageBody&) { ++calls; }
  void Other(const MessageBody&) {}
  int calls = 0;
};

// Being polymorphic and holding data, it takes up room at the front of WindowLike and shifts the
// ComponentLike part.
struct Extra {
  virtual ~Extra() = default;
  int padding = 0;
};

// Two bases, so that a pointer to the ComponentLike part is not the object's own address.
struct WindowLike : Extra, ComponentLike {
  // Counts separately from the base version, so a call that missed the override would show up.
  void HandleMessage(const MessageBody&) override { ++windowCalls; }
  int windowCalls = 0;
};

int freeCalls = 0;
void FreeHandler(const MessageBody&) { ++freeCalls; }
void OtherFreeHandler(const MessageBody&) { --freeCalls; }

TEST(MessageDelegateTest, BoundMembersAreEqualForTheSameObjectAndMemberOnly) {
  ComponentLike first, second;
  MessageDelegate handler(&first, &ComponentLike::HandleMessage);
  EXPECT_EQ(handler, MessageDelegate(&first, &ComponentLike::HandleMessage));
  EXPECT_FALSE(handler == MessageDelegate(&second, &ComponentLike::HandleMessage));
  EXPECT_FALSE(handler == MessageDelegate(&first, &ComponentLike::Other));
  EXPECT_EQ(handler.Owner(), &first);
}

TEST(MessageDelegateTest, BindingThroughABasePointerIsTheSameHandlerAndCallsTheOverride) {
  WindowLike window;
  ComponentLike* asBase = &window;
  // Guards the test itself: with equal addresses the comparison below would prove nothing.
  ASSERT_NE(static_cast<const void*>(asBase), static_cast<const void*>(&window));
  MessageDelegate viaBase(asBase, &ComponentLike::HandleMessage);
  MessageDelegate viaDerived(&window, &ComponentLike::HandleMessage);
  EXPECT_EQ(viaBase, viaDerived);
  // The owner is the address of the whole object, even though the delegate was bound through the
  // shifted base pointer.
  EXPECT_EQ(viaBase.Owner(), &window);

  viaBase(MessageBody{});
  EXPECT_EQ(window.windowCalls, 1);
  EXPECT_EQ(window.calls, 0);
}

TEST(MessageDelegateTest, FunctionsCompareByFunctionAndCallablesOnlyWithTheirCopies) {
  EXPECT_EQ(MessageDelegate(&FreeHandler), MessageDelegate(&FreeHandler));
  EXPECT_FALSE(MessageDelegate(&FreeHandler) == MessageDelegate(&OtherFreeHandler));

  int calls = 0;
  auto count = [&calls](const MessageBody&) { ++calls; };
  MessageDelegate kept = MessageDelegate::FromCallable(count);
  MessageDelegate copy = kept;
  EXPECT_EQ(kept, copy);
  // Wrapping the same lambda again gives a different handler. To remove a callable later, keep the
  // delegate or a copy of it.
  EXPECT_FALSE(kept == MessageDelegate::FromCallable(count));
  EXPECT_EQ(kept.Owner(), nullptr);
  // The copy shares the lambda's reference to calls, so the count is visible here.
  copy(MessageBody{});
  EXPECT_EQ(calls, 1);
}

}  // namespace

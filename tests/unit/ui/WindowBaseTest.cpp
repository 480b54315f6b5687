// A window's life as the window manager drives it: creation hooks and the one subscription,
// first and later showings, hiding (deaf afterwards), closing, the name map and the id check.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "ui/UiComponents.h"
#include "unit/ui/RecordingWindow.h"

namespace {

using uitest::Count;
using uitest::RecordingWindow;

class WindowBaseTest : public uitest::UiTest {
 protected:
  // AddComponent runs the creation hooks at once, so the static next... settings of
  // RecordingWindow have to be set before this call. The returned window belongs to its object.
  RecordingWindow* Create(std::string name = "Window") {
    engine::GameObject* object = engine::GameObject::Create(std::move(name));
    return object->AddComponent<RecordingWindow>();
  }
};

TEST_F(WindowBaseTest, CreationTakesTheTemplateSettingsAndSubscribesOnce) {
  RecordingWindow* window = Create();

  EXPECT_EQ(window->ID(), WindowID::MainView);
  EXPECT_EQ(window->windowData.windowType, UIWindowType::PopUp);
  EXPECT_EQ(window->windowData.colliderMode, UIWindowColliderMode::WithBg);
  // No frame has passed yet: both hooks ran inside AddComponent, in this order.
  EXPECT_EQ(window->hooks, (std::vector<std::string>{"OnCreatWindow", "AddMessage"}));
  Send(MessageName::CoinChangeAction);
  EXPECT_EQ(window->received.size(), 1u);

  // Started on the next frame, but no per-frame work before the first show.
  Step();
  EXPECT_EQ(Count(window->hooks, "OnStartWindow"), 1);
  EXPECT_EQ(Count(window->hooks, "OnWindowUpdate"), 0);
}

TEST_F(WindowBaseTest, FirstShowThenLaterShowsCallTheirOwnHooks) {
  RecordingWindow* window = Create();
  window->ShowWindow(std::make_shared<BaseWindowContextData>());
  EXPECT_TRUE(window->IsShown());
  EXPECT_TRUE(window->IsInitDone());
  Step();
  // From the first show on, each frame calls the update hook once.
  EXPECT_EQ(Count(window->hooks, "OnWindowUpdate"), 1);

  bool actionRan = false;
  window->HideWindow([&] { actionRan = true; });
  EXPECT_TRUE(actionRan);
  EXPECT_FALSE(window->IsShown());
  // Hiding deactivates the object, which is why the next frame adds no update and the count stays
  // at 1.
  EXPECT_FALSE(window->gameObject()->activeSelf());
  Step();
  EXPECT_EQ(Count(window->hooks, "OnWindowUpdate"), 1);

  window->ShowWindow(nullptr);
  // OnShowWindow belongs to the first show alone; the show after the hide goes to OnWindowHideShow
  // instead.
  EXPECT_EQ(Count(window->hooks, "OnShowWindow"), 1);
  EXPECT_EQ(Count(window->hooks, "OnWindowHideShow"), 1);
  EXPECT_EQ(Count(window->hooks, "OnDestroyWindow"), 0);
  // Showing again does not subscribe again.
  EXPECT_EQ(Count(window->hooks, "AddMessage"), 1);
}

TEST_F(WindowBaseTest, AWindowShownAgainAfterAHideHearsNothing) {
  RecordingWindow* window = Create();
  window->ShowWindow(nullptr);
  // The hide unsubscribes, and since AddMessage runs at creation only, the later show does not
  // bring the subscription back.
  window->HideWindowDirectly();
  window->ShowWindow(nullptr);

  Send(MessageName::CoinChangeAction);
  EXPECT_TRUE(window->received.empty());
  EXPECT_FALSE(Listened(MessageName::CoinChangeAction));
}

TEST_F(WindowBaseTest, ANameListedTwiceIsHeardTwiceAndFullyRemoved) {
  RecordingWindow::nextMessages = {MessageName::CoinChangeAction, MessageName::DiamondChangeAction,
                                   MessageName::CoinChangeAction};
  RecordingWindow* window = Create();
  Send(MessageName::CoinChangeAction);
  Send(MessageName::DiamondChangeAction);
  // The coin message was sent once but is recorded twice, once for each time it is listed; the
  // diamond message follows once.
  EXPECT_EQ(window->received, (std::vector<MessageName>{MessageName::CoinChangeAction, MessageName::CoinChangeAction,
                                                        MessageName::DiamondChangeAction}));

  window->HideWindowDirectly();
  // Removal has to take out both coin entries; a single one left behind would keep a handler to
  // the window on the bus.
  EXPECT_FALSE(Listened(MessageName::CoinChangeAction));
  EXPECT_FALSE(Listened(MessageName::DiamondChangeAction));
}

TEST_F(WindowBaseTest, ClosingWithoutAnimationFinishesWithinTheCall) {
  RecordingWindow* window = Create();
  // Tracks the object without owning it, so the test can tell when it is really freed.
  engine::Handle<engine::GameObject> object(window->gameObject());
  window->ShowWindow(nullptr);

  window->DestroyWindow();
  EXPECT_EQ(Count(window->hooks, "OnDestroyWindow"), 1);
  EXPECT_FALSE(Listened(MessageName::CoinChangeAction));
  // The close has finished its own work, but the object is only marked here and is freed in the
  // next frame.
  EXPECT_TRUE(object->IsPendingDestroy());

  Step();
  EXPECT_FALSE(object);
  Send(MessageName::CoinChangeAction);  // would reach freed memory if still subscribed
}

TEST_F(WindowBaseTest, AnObjectDestroyedWithoutACloseLeavesTheBus) {
  RecordingWindow* window = Create();
  // Neither HideWindow nor DestroyWindow is called, so the component's own teardown has to
  // unsubscribe.
  engine::Object::Destroy(window->gameObject());
  Step();
  EXPECT_FALSE(Listened(MessageName::CoinChangeAction));
  Send(MessageName::CoinChangeAction);
}

TEST_F(WindowBaseTest, AnInvalidIdIsLoggedOnEveryRead) {
  RecordingWindow::nextId = WindowID::Invaild;
  RecordingWindow* window = Create();
  // Starts after creation, so id reads made while the window is set up are not counted.
  engine::LogCapture log;
  EXPECT_EQ(window->ID(), WindowID::Invaild);
  EXPECT_EQ(window->ID(), WindowID::Invaild);
  // Two reads give two errors: the check runs on each read and is not silenced after the first.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("window id is Invaild"));
}

TEST_F(WindowBaseTest, TheNameMapCoversTheTreeAndTheLaterNameWins) {
  engine::GameObject* root = engine::GameObject::Create("ShopView");
  engine::GameObject* panel = engine::GameObject::Create("Panel", root);
  engine::GameObject* nested = engine::GameObject::Create("_CloseBtn", panel);
  // Two objects share this name. The one under Panel comes earlier in a depth-first walk, so this
  // one replaces it although it sits higher in the tree.
  engine::GameObject* later = engine::GameObject::Create("_CloseBtn", root);
  engine::GameObject* hidden = engine::GameObject::Create("_Title", panel);
  hidden->SetActive(false);
  // The window is added last because it collects the names at creation; the tree must be complete
  // by then.
  RecordingWindow* window = root->AddComponent<RecordingWindow>();

  const auto& names = window->allObjects;
  // Five objects but four entries, because the two close buttons share one key.
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(names.at("ShopView").Get(), root);
  EXPECT_EQ(names.at("_CloseBtn").Get(), later);
  EXPECT_NE(names.at("_CloseBtn").Get(), nested);
  // Inactive objects are in the map as well, so a window can look up parts that start hidden.
  EXPECT_EQ(names.at("_Title").Get(), hidden);
}

TEST_F(WindowBaseTest, TheBackKeyHookIsReplacedNotAdded) {
  RecordingWindow* window = Create();
  // With no hook registered the answer is false, meaning the key was not handled.
  EXPECT_FALSE(window->ExecuteReturnLogic());
  int first = 0;
  window->RegisterReturnLogic([&] { return ++first, true; });
  EXPECT_TRUE(window->ExecuteReturnLogic());
  window->RegisterReturnLogic([] { return false; });
  EXPECT_FALSE(window->ExecuteReturnLogic());
  // The first hook ran for the first key only; had the second been added beside it, this would be
  // 2.
  EXPECT_EQ(first, 1);
}

TEST_F(WindowBaseTest, TheAnimationEndResetsTheSceneAnimationWidget) {
  RecordingWindow* window = Create();
  // The widget hangs under an unrelated object, so the reset must find it by name in the scene,
  // not among the window's children.
  engine::GameObject* elsewhere = engine::GameObject::Create("Other");
  engine::GameObject* widget = engine::GameObject::Create("AnimationWidget", elsewhere);
  widget->SetLocalScale({0.2f, 0.2f, 0.2f});
  window->ViewAnimationFinish();
  EXPECT_EQ(widget->localScale(), engine::Vec3::One());
}

TEST_F(WindowBaseTest, ATemplateCarriesTheWindowSettings) {
  // Templates name components by type, so the types have to be registered before one is
  // instantiated.
  RegisterUiComponents();
  auto original = engine::Template::Parse(R"({"name": "ShopView", "components": [{"type": "WindowBase",
      "fields": {"_WindowID": 8, "_WindowType": 2, "_ColliderMode": 1, "CloseWindowAnima": true}}]})");
  engine::GameObject* copy = engine::Instantiate(*original);
  auto* window = copy->GetComponent<WindowBase>();
  ASSERT_NE(window, nullptr);
  // The template stores enums as numbers: 8 is read as ShopView, and below 2 as PopUp and 1 as
  // Normal.
  EXPECT_EQ(window->ID(), WindowID::ShopView);
  EXPECT_EQ(window->windowData.windowType, UIWindowType::PopUp);
  EXPECT_EQ(window->windowData.colliderMode, UIWindowColliderMode::Normal);
}

}  // namespace

/*
 * Drives the window helpers against a test window and checks what they announce, load, reset and
 * list. Show and close requests go through GameUIUtils to the window manager, and the messages
 * they send come back to the fixture, which logs them in order. Static counters on the test window
 * tell a fresh load from a reused one. Closing takes effect in two stages: the manager forgets the
 * window at once, and its object is gone after the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/GameUIUtils.h"
#include "ui/MessageManager.h"
#include "unit/ui/WindowManagerFixture.h"

namespace {

using uitest::ManagerTestWindow;

// Logs each show and close message together with the window's state at that moment, so that one
// text proves both the order of the messages and whether they were sent before or after the
// change.
class GameUIUtilsTest : public uitest::WindowManagerTest {
 protected:
  GameUIUtilsTest() {
    for (MessageName name : {MessageName::OnWindowShow, MessageName::OnWindowClose})
      MessageManager::Instance().RegisterMessage(
          name, MessageDelegate::FromCallable([this](const MessageBody& body) {
            std::string entry = body.name == MessageName::OnWindowShow ? "show " : "close ";
            // The window's id has to be the first parameter of both messages.
            WindowID id = body.param.at(0).As<WindowID>();
            entry += std::string(WindowIDText(id)) + (GameUIUtils::HasShowWindow(id) ? " shown" : " gone");
            messages.push_back(entry);
          }));
  }
  std::vector<std::string> messages;
};

TEST_F(GameUIUtilsTest, ShowAnnouncesEveryRequestButLoadsAndShowsOnce) {
  GameUIUtils::ToShowWindow(WindowID::ShopView);
  GameUIUtils::ShowWindow(WindowID::ShopView);
  GameUIUtils::ToShowWindow(WindowID::LoadingView);  // no template: still announced

  // Two shows of one window give two messages but a single load. The last entry reads "gone"
  // because that window could not be loaded.
  EXPECT_EQ(messages,
            (std::vector<std::string>{"show ShopView shown", "show ShopView shown", "show LoadingView gone"}));
  EXPECT_EQ(ManagerTestWindow::created, 1);
}

TEST_F(GameUIUtilsTest, CloseAnnouncesOnlyAShownWindowAfterItIsGone) {
  GameUIUtils::CloseWindow(WindowID::ShopView);
  GameUIUtils::ToShowWindow(WindowID::ShopView);
  GameUIUtils::HideWindow(WindowID::ShopView);
  GameUIUtils::CloseWindow(WindowID::ShopView);  // hidden: nothing
  GameUIUtils::ToShowWindow(WindowID::ShopView);
  GameUIUtils::CloseWindow(WindowID::ShopView);

  // Six calls leave three entries: the close before any show, the hide and the close of the hidden
  // window are silent.
  EXPECT_EQ(messages, (std::vector<std::string>{"show ShopView shown", "show ShopView shown", "close ShopView gone"}));
}

TEST_F(GameUIUtilsTest, ShowAfterACloseLoadsAFreshWindowAndResetsIt) {
  GameUIUtils::ToShowWindow(WindowID::ShopView);
  // A handle rather than a raw pointer, because it is tested after the window has been destroyed.
  engine::Handle<UIWindowBase> first(manager->GetGameWindowScript(WindowID::ShopView));
  GameUIUtils::CloseWindow(WindowID::ShopView);
  EXPECT_EQ(manager->GetGameWindowScript(WindowID::ShopView), nullptr);
  harness.Step();
  EXPECT_FALSE(first);  // destroyed with its object

  GameUIUtils::ToShowWindow(WindowID::ShopView);

  EXPECT_EQ(ManagerTestWindow::created, 2);
  EXPECT_EQ(ManagerTestWindow::resets, 2);
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::ShopView));
}

TEST_F(GameUIUtilsTest, ContextDataReachesTheWindowAndNoContextMeansNone) {
  auto context = std::make_shared<BaseWindowContextData>();
  GameUIUtils::ShowWindow(WindowID::ShopView, context);
  // Compares the shared pointers, so the very same object must arrive, not an equal one.
  EXPECT_EQ(ManagerTestWindow::lastContext, context);

  GameUIUtils::HideWindow(WindowID::ShopView);
  GameUIUtils::ShowWindow(WindowID::ShopView);
  // The context of the earlier show must not linger in the window.
  EXPECT_EQ(ManagerTestWindow::lastContext, nullptr);
}

TEST_F(GameUIUtilsTest, TopWindowIsTheLastShownAndAHiddenOneIsListedAgainWhenShownAgain) {
  EXPECT_EQ(GameUIUtils::GetCurrentTopWindow(), WindowID::Invaild);
  GameUIUtils::ToShowWindow(WindowID::MainView);
  GameUIUtils::ToShowWindow(WindowID::ShopView);
  GameUIUtils::HideWindow(WindowID::MainView);
  EXPECT_EQ(GameUIUtils::GetCurrentTopWindow(), WindowID::ShopView);
  GameUIUtils::ToShowWindow(WindowID::MainView);
  // Hiding left the first MainView entry in place, and the new show appended a second one.
  EXPECT_EQ(UIManagerBase::CurrentLinkedListWindowID,
            (std::list<WindowID>{WindowID::MainView, WindowID::ShopView, WindowID::MainView}));

  GameUIUtils::CloseWindow(WindowID::MainView);  // the first occurrence only
  EXPECT_EQ(UIManagerBase::CurrentLinkedListWindowID, (std::list<WindowID>{WindowID::ShopView, WindowID::MainView}));
  // The list still ends in MainView, but that window is closed, so the top window is not simply
  // the last entry.
  EXPECT_EQ(GameUIUtils::GetCurrentTopWindow(), WindowID::ShopView);
}

// Depth first visits Root, A, the Item under A, then the Item under Root, so the last one wins.
// Breadth first would reach the deeper Item last and keep that one. Four objects leave three
// names.
TEST_F(GameUIUtilsTest, CollectAllSceneObjectsKeepsTheLaterOfTwoNamesDepthFirst) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::GameObject* a = engine::GameObject::Create("A", root);
  engine::GameObject* deep = engine::GameObject::Create("Item", a);
  engine::GameObject* later = engine::GameObject::Create("Item", root);

  auto found = GameUIUtils::CollectAllSceneObjects(*root);

  EXPECT_EQ(found.size(), 3u);
  EXPECT_EQ(found["Root"], root);
  EXPECT_EQ(found["Item"], later);
  EXPECT_NE(found["Item"], deep);
}

}  // namespace

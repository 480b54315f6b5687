// A game scene for window tests: the real assets, every game component registered, a UI root
// with the window manager (its dimming sprite from the Common atlas) and the translation table
// loaded. Windows open through GameUIUtils as in the game; Shoot saves the frame as a PNG at a
// phone's size so a person can look at it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "platform/render/Window.h"
#include "support/GameFixture.h"
#include "ui/GameUIUtils.h"
#include "ui/UICenterMasterManager.h"
#include "ui/UIManagerBase.h"

namespace testsupport {

class WindowTest : public GameTest {
 protected:
  WindowTest() {
    gui::Pointer::Reset();
    UIManagerBase::CurrentLinkedListWindowID.clear();
    gui::Localization::Clear();
    gui::Localization::LoadCsvResource("CSV/Localization/LocalizationDynamic");
    gui::Localization::SetLanguage("English");

    uiRoot = engine::GameObject::Create("UI Root");
    uiRoot->AddComponent<gui::Root>();
    engine::GameObject* host = engine::GameObject::Create("UICenterMasterManager");
    host->SetActive(false);
    manager = host->AddComponent<UICenterMasterManager>();
    manager->UIRoot = uiRoot;
    manager->maskAtlas = "Common";
    host->SetActive(true);
  }
  void TearDown() override {
    GameTest::TearDown();
    gui::Pointer::Reset();
    UIManagerBase::CurrentLinkedListWindowID.clear();
    gui::Localization::Clear();
  }

  // Shows the window and runs one frame, so that it has been created and started.
  void Show(WindowID id, std::shared_ptr<BaseWindowContextData> context = nullptr) {
    GameUIUtils::ShowWindow(id, std::move(context));
    Step();
  }
  // The shown window's component, cast to its class; null when it is not shown.
  template <class T>
  T* Window(WindowID id) {
    engine::GameObject* found = FindWindowObject(id);
    return found ? found->GetComponent<T>() : nullptr;
  }
  // A click at the centre of the object's collider, as a player's; false when nothing
  // clickable is there. Runs one frame afterwards.
  bool Click(const engine::GameObject& object) {
    bool reached = static_cast<bool>(gui::Pointer::ClickObject(object).reached);
    Step();
    return reached;
  }
  // The object of the name anywhere under the shown window.
  engine::GameObject* Find(WindowID id, const std::string& name) {
    engine::GameObject* window = FindWindowObject(id);
    return window ? UICenterMasterManager::FindDeepChild(*window, name) : nullptr;
  }
  // The simulated phone's screen. Windows adapt to it when they are shown, so set it first.
  void SetScreen(int width, int height) { engine().App().screen = {width, height, 60}; }
  // Draws the current frame at width × height pixels and saves it; false when that failed.
  // For another size than the screen's, SetScreen to it before showing the windows.
  bool Shoot(const std::filesystem::path& file, int width = 1080, int height = 1920) {
    auto window = render::Window::Open({.width = width, .height = height, .headless = true});
    if (!window) return false;
    gui::Root::DrawFrame(*window, {0.08f, 0.09f, 0.12f, 1});
    return window->SaveScreenshot(file);
  }
  // Where screenshots of the tests go: $IT_SCREENSHOT_DIR when set, else the temp data folder.
  std::filesystem::path ScreenshotDir() const {
    if (const char* dir = std::getenv("IT_SCREENSHOT_DIR")) return dir;
    return harness.dataDir.path();
  }

  engine::GameObject* uiRoot = nullptr;
  UICenterMasterManager* manager = nullptr;

 private:
  engine::GameObject* FindWindowObject(WindowID id) {
    return UICenterMasterManager::FindDeepChild(*uiRoot, std::string(WindowIDText(id)));
  }
};

}  // namespace testsupport

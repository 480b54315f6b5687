// A game scene for window tests: the real assets, every game component registered, a UI root
// with the window manager (its dimming sprite from the Common atlas) and the translation table
// loaded. Windows open through GameUIUtils as in the game; Shoot saves the frame as a PNG at a
// phone's size so a person can look at it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "platform/render/Window.h"
#include "platform/sdk/AdMediation.h"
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
  // For another size than the screen's, SetScreen to it before showing the windows. Every
  // picture also checks that no label on it prints below 11 pixels on a phone 540 pixels wide.
  bool Shoot(const std::filesystem::path& file, int width = 1080, int height = 1920) {
    for (const std::string& tiny : LabelsBelow(kSmallestTextPixels)) ADD_FAILURE() << file.filename() << ": " << tiny;
    auto window = render::Window::Open({.width = width, .height = height, .headless = true});
    if (!window) return false;
    gui::Root::DrawFrame(*window, {0.08f, 0.09f, 0.12f, 1});
    return window->SaveScreenshot(file);
  }
  // The active labels under the UI root whose printed size (after any shrinking to fit, and the
  // scales above them) comes below `pixels` on a 540-pixel-wide screen: "Window/…/Label 9.5 px".
  static constexpr float kSmallestTextPixels = 11;
  std::vector<std::string> LabelsBelow(float pixels) const {
    std::vector<std::string> small;
    std::vector<gui::Label*> labels = uiRoot->GetComponentsInChildren<gui::Label>(false);
    // The ad network's banner and overlay print over the game too.
    if (engine::GameObject* ads = sdk::AdMediation::RootObject())
      for (gui::Label* label : ads->GetComponentsInChildren<gui::Label>(false)) labels.push_back(label);
    for (gui::Label* label : labels) {
      if (!label->isActiveAndEnabled() || label->printedText().empty()) continue;
      float scale = 1;
      std::string path;
      for (const engine::GameObject* at = label->gameObject(); at && at->Parent(); at = at->Parent()) {
        scale *= at->localScale().y;
        path = "/" + at->Name() + path;
      }
      const float printed = static_cast<float>(label->layout().FontSize()) * scale * 540 / 1080;
      if (printed + 1e-3f < pixels) small.push_back(path.substr(1) + " " + std::to_string(printed) + " px");
    }
    return small;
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

// A scene with a UI root and the game's window manager, loading the test window templates of
// tests/fixtures/assets/Windows (MainView, ShopView: normal; GuideView: fixed; SettingView:
// pop-up with a transparent click-blocking background; AnswerView: carries MainView's id).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/GuiComponents.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "support/EngineFixture.h"
#include "ui/Singleton.h"
#include "ui/UICenterMasterManager.h"
#include "ui/WindowBase.h"

namespace uitest {

// Counts creations and resets, which outlive the instances a close destroys; per-id show and
// navigation modes are applied at creation, as a template would carry them.
class ManagerTestWindow : public WindowBase {
 public:
  static inline int created = 0;
  static inline int resets = 0;
  static inline std::map<WindowID, WindowCoreData> modes;
  static inline ContextData lastContext;

  void ResetWindow() override { ++resets; }
  void InitWindowCoreData() override {
    WindowBase::InitWindowCoreData();
    if (auto found = modes.find(_WindowID); found != modes.end()) {
      windowData.showMode = found->second.showMode;
      windowData.navigationMode = found->second.navigationMode;
    }
  }

 protected:
  void OnCreatWindow() override { ++created; }
  void OnShowWindow(ContextData context) override { lastContext = context; }
  void OnWindowHideShow(ContextData context) override { lastContext = context; }
};

class WindowManagerTest : public ::testing::Test {
 protected:
  static engine::EngineSettings FixtureAssets() {
    engine::EngineSettings settings;
    settings.app.assetsPath = std::string(IT_TEST_FIXTURES_DIR) + "/assets";
    return settings;
  }

  WindowManagerTest() {
    SingletonRegistry::DestroyAll();
    gui::Pointer::Reset();
    UIManagerBase::CurrentLinkedListWindowID.clear();
    ManagerTestWindow::created = 0;
    ManagerTestWindow::resets = 0;
    ManagerTestWindow::modes.clear();
    ManagerTestWindow::lastContext = nullptr;
    gui::RegisterGuiComponents();
    engine::ComponentRegistry::Register<ManagerTestWindow>("ManagerTestWindow");

    uiRoot = engine::GameObject::Create("UIRoot");
    uiRoot->AddComponent<gui::Root>();
    engine::GameObject* host = engine::GameObject::Create("UICenterMasterManager");
    host->SetActive(false);
    manager = host->AddComponent<UICenterMasterManager>();
    manager->UIRoot = uiRoot;
    host->SetActive(true);
  }
  ~WindowManagerTest() override {
    harness.engine.reset();
    SingletonRegistry::DestroyAll();
    UIManagerBase::CurrentLinkedListWindowID.clear();
  }

  ManagerTestWindow* Window(WindowID id) const {
    return dynamic_cast<ManagerTestWindow*>(manager->GetGameWindowScript(id));
  }
  engine::GameObject* Part(WindowID id, const std::string& name) const {
    return manager->GetGameWindow(id)->FindDescendant(name);
  }
  static int PanelDepth(engine::GameObject* object) { return object->GetComponent<gui::Panel>()->depth(); }

  testsupport::EngineHarness harness{FixtureAssets()};
  engine::GameObject* uiRoot = nullptr;
  UICenterMasterManager* manager = nullptr;
};

}  // namespace uitest

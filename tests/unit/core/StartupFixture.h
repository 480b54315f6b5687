// Launches of the real start scene for the start-up tests: one data folder across launches (a
// launch reads what the one before saved at quit), the game's assets with a stand-in main
// window that records what it was shown with, every request caught by a FakeTransport, and the
// focus that comes with a launch. Shoot saves the frame for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameScenes.h"
#include "net/NetworkManager.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"
#include "support/ProcessReset.h"
#include "ui/Singleton.h"
#include "ui/UICenterMasterManager.h"
#include "ui/WindowBase.h"
#include "unit/net/FakeTransport.h"

namespace startuptest {

// Stands in for the main window: remembers the skip-offline flag of each show.
class MainViewProbe : public WindowBase {
 public:
  std::vector<std::optional<bool>> skipOfflineFlags;

 protected:
  void OnShowWindow(ContextData context) override {
    const bool* flag = context ? context->parameter[0].TryAs<bool>() : nullptr;
    skipOfflineFlags.push_back(flag ? std::optional<bool>(*flag) : std::nullopt);
  }
};

// The repository's assets seen through links, with Windows/MainView replaced by the probe.
class AssetsOverlay {
 public:
  AssetsOverlay() {
    namespace fs = std::filesystem;
    const fs::path source = IT_ASSETS_DIR;
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
      if (entry.path().filename() != "Windows")
        fs::create_directory_symlink(entry.path(), dir_.path() / entry.path().filename());
    fs::create_directories(dir_.path() / "Windows");
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "Windows"))
      if (entry.path().filename() != "MainView.json")
        fs::create_symlink(entry.path(), dir_.path() / "Windows" / entry.path().filename());
    std::FILE* file = std::fopen((dir_.path() / "Windows" / "MainView.json").c_str(), "w");
    std::fputs(R"({"name": "MainView", "layer": 5, "components": [{"type": "MainViewProbe",
                 "fields": {"_WindowID": 2, "_WindowType": 0, "_ColliderMode": 0}}]})",
               file);
    std::fclose(file);
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  testsupport::TempDir dir_;
};

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() : previousOutput_(engine::AudioDevice::Output()) {
    engine::AudioDevice::SetOutput(engine::AudioOutput::Silent);  // the music starts after loading
    ResetProcess();
  }
  ~StartupTest() override {
    engine_.reset();
    ResetProcess();
    engine::AudioDevice::SetOutput(previousOutput_);
  }

  // A launch of the game on the shared data folder, up to the end of its first frame.
  void Launch(engine::ScreenResolution screen = {1080, 1920, 60}) {
    engine::EngineSettings settings;
    settings.clock = clock_;
    // The device clock goes on between launches, as a phone's does.
    auto sinceEpoch = std::chrono::milliseconds(std::llround(clock_->Now() * 1000));
    settings.deviceClock.emplace(
        engine::DeviceClock::TimePoint(std::chrono::seconds(testsupport::kTestEpochSeconds)) + sinceEpoch, *clock_);
    settings.app.dataPath = data_.path();
    settings.app.assetsPath = assets_.path();
    settings.app.screen = screen;
    settings.app.platform = platform;
    settings.loadPrefs = true;
    engine_ = std::make_unique<engine::Engine>(std::move(settings));
    GameScenes::RegisterComponents();
    engine::ComponentRegistry::Register<MainViewProbe>("MainViewProbe");
    GameScenes::RegisterScenes(*engine_);
    auto fake = std::make_unique<FakeTransport>();
    transport = fake.get();
    NetworkManager::Instance().SetTransport(std::move(fake));
    engine_->LoadScene(GameScenes::kFirstScene);
    engine_->SetFocus(true);  // the focus that comes with the launch
    Step();
  }
  // The player leaves the game for good: quit, and the process ends.
  void QuitGame() {
    engine_->Quit();
    engine_.reset();
    transport = nullptr;
    ResetProcess();
  }

  void Step(double seconds = 1.0 / 60) {
    clock_->Advance(seconds);
    engine_->RunFrame();
  }
  void Run(double seconds, double step = 1.0 / 60) {
    for (double t = 0; t + 1e-9 < seconds; t += step) Step(step);
  }
  // Time between two launches, with the game closed.
  void PassTime(double seconds) { clock_->Advance(seconds); }
  // Time away from the phone: focus lost, the clocks move without frames, focus back.
  void LeaveFor(double seconds) {
    engine_->SetFocus(false);
    clock_->Advance(seconds);
    engine_->SetFocus(true);
  }

  engine::Engine& engine() { return *engine_; }
  const std::filesystem::path& DataDir() const { return data_.path(); }
  bool Shown(WindowID id) const {
    UICenterMasterManager* manager = UICenterMasterManager::Instance();
    return manager && manager->HasShowWindow(id);
  }
  template <class T>
  T* Window(WindowID id) const {
    UICenterMasterManager* manager = UICenterMasterManager::Instance();
    return manager ? dynamic_cast<T*>(manager->GetGameWindowScript(id)) : nullptr;
  }
  engine::GameObject* Find(WindowID id, const std::string& name) const {
    UICenterMasterManager* manager = UICenterMasterManager::Instance();
    engine::GameObject* window = manager ? manager->GetGameWindow(id) : nullptr;
    return window ? UICenterMasterManager::FindDeepChild(*window, name) : nullptr;
  }
  bool Click(const engine::GameObject& object) {
    bool reached = static_cast<bool>(gui::Pointer::ClickObject(object).hitTarget);
    Step();
    return reached;
  }
  // The requests sent to a route ("/qb_auth/auth_user"), in order.
  std::vector<FakeTransport::Sent*> Requests(const std::string& route) const {
    std::vector<FakeTransport::Sent*> found;
    for (const auto& sent : transport->requests)
      if (sent->request.url.find(route) != std::string::npos) found.push_back(sent.get());
    return found;
  }
  void CompleteRequest(FakeTransport::Sent* sent, http::HttpResponse response) {
    for (size_t i = 0; i < transport->requests.size(); ++i)
      if (transport->requests[i].get() == sent) return transport->Complete(i, std::move(response));
    FAIL() << "no such request";
  }

  // Draws the current frame at width × height pixels and saves it; false when that failed.
  bool Shoot(const std::string& name, int width = 1080, int height = 1920) {
    const char* dir = std::getenv("IT_SCREENSHOT_DIR");
    std::filesystem::path folder = dir ? std::filesystem::path(dir) : data_.path();
    std::filesystem::create_directories(folder);
    auto window = render::Window::Open({.width = width, .height = height, .headless = true});
    if (!window) return false;
    gui::Root::DrawFrame(*window, {0.08f, 0.09f, 0.12f, 1});
    return window->SaveScreenshot(folder / (name + ".png"));
  }

  static void ResetProcess() { testsupport::ResetProcess(); }

  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
  FakeTransport* transport = nullptr;

 private:
  engine::AudioOutput previousOutput_;
  testsupport::TempDir data_;
  AssetsOverlay assets_;
  std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace startuptest

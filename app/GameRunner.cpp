#include "GameRunner.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "Script.h"
#include "ScriptRunner.h"
#include "config/CommonConfigLoader.h"
#include "config/LanguageHelper.h"
#include "config/NetworkConfigLoader.h"
#include "core/GameScenes.h"
#include "core/RandomUtils.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FileSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "platform/render/Window.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/NativeHelper.h"
#include "state/SaveDump.h"
#include "ui/UICenterMasterManager.h"

namespace {

constexpr engine::Color kBackground{0.11f, 0.13f, 0.18f, 1};
constexpr int kDefaultFrameRate = 60;
// The seed of a script run without --seed: the same script plays the same game.
constexpr uint32_t kScriptSeed = 1;

// The build's record (cipher key, analytics keys): nothing of the player's data opens without it.
constexpr const char* kBuildRecord = "Config/CommonConfig.json";

std::string MissingBuildRecord(const std::filesystem::path& assets) {
  return "the assets folder " + assets.string() + " lacks a readable build record " + kBuildRecord +
         "; reinstall the game, or pass --assets with a complete assets folder";
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int Fail(const std::string& message) {
  std::cerr << "idle-trainer: " << message << '\n';
  return 1;
}

// Waits until the next frame is due at the target rate.
class FramePacer {
 public:
  void Wait(int framesPerSecond) {
    using namespace std::chrono;
    auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / framesPerSecond));
    next_ += period;
    auto now = steady_clock::now();
    if (next_ < now - period) next_ = now;  // fell behind: do not try to catch up
    std::this_thread::sleep_until(next_);
  }

 private:
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

}  // namespace

int GameRunner::DumpSave(engine::EngineSettings&& settings) {
  settings.loadPrefs = false;  // read below without moving a damaged file aside
  engine::Engine engine(std::move(settings));
  const std::filesystem::path& file = engine.Prefs().FilePath();
  if (std::optional<std::string> why = engine.Prefs().LoadReadOnly())
    return Fail("the player's data " + file.string() + " is damaged and cannot be read (" + *why +
                "); it was left as it is");
  std::vector<std::string> damaged;
  try {
    std::cout << SaveDump::ToJson(&damaged) << '\n';
  } catch (const CommonConfigLoader::MissingConfigError& e) {
    return Fail(std::string("cannot decode the player's data: ") + e.what());
  }
  if (damaged.empty()) return 0;
  std::cerr << "idle-trainer: the player's data " << file.string() << " is damaged: " << damaged.size()
            << " value(s) do not decode; it was left as it is\n";
  for (const std::string& line : damaged) std::cerr << "  " << line << '\n';
  return 1;
}

int GameRunner::Run() {
  engine::EngineSettings settings;
  if (std::string failure = PlaceFolders(settings.app); !failure.empty()) return Fail(failure);
  if (options_.dumpSave) return DumpSave(std::move(settings));  // writes nothing, not even the folder
  if (engine::FileResult made = engine::FileSystem::Real().CreateDirectories(settings.app.dataPath); !made)
    return Fail("cannot create the data folder: " + made.Message());
  SimulateDevice();
  std::optional<Script> script;
  if (std::string failure = LoadScript(script); !failure.empty()) return Fail(failure);
  RandomUtils::Seed(options_.seed ? *options_.seed : script ? kScriptSeed : RandomUtils::ClockSeed());
  std::shared_ptr<engine::ManualClock> manualClock = ChooseClocks(settings, script.has_value());
  std::unique_ptr<render::Window> window;
  if (std::string failure = OpenWindow(window); !failure.empty()) return Fail(failure);

  engine::Engine engine(std::move(settings));
  if (!StartGame(engine, window.get())) return Fail(MissingBuildRecord(engine.App().assetsPath));
  int status = 0;
  if (script)
    status = PlayScript(engine, *script, window.get(), *manualClock);
  else
    PlayFrames(engine, window.get(), manualClock.get());
  return Finish(engine, window.get(), status);
}

std::string GameRunner::PlaceFolders(engine::ApplicationInfo& app) const {
  namespace fs = std::filesystem;
  std::error_code error;
  app.platform = options_.platform;
  app.assetsPath = options_.assetsDir.empty() ? engine::ApplicationInfo::FindAssetsPath() : options_.assetsDir;
  if (app.assetsPath.empty()) return "no assets folder found beside the program; pass --assets DIR";
  if (!fs::is_directory(app.assetsPath, error)) return "assets folder not found: " + app.assetsPath.string();
  if (!fs::is_regular_file(app.assetsPath / kBuildRecord, error)) return MissingBuildRecord(app.assetsPath);
  app.dataPath = options_.dataDir.empty() ? engine::ApplicationInfo::DefaultDataPath() : options_.dataDir;
  return {};
}

void GameRunner::SimulateDevice() const {
  if (options_.country) sdk::NativeHelper::SetCountrySetting(*options_.country);
  if (options_.ads) sdk::AdMediation::SetModeOverride(sdk::ParseAdNetworkMode(*options_.ads));
  if (!options_.language) return;
  LanguageHelper::SetSystemLanguageSetting(*options_.language);
  if (LanguageHelper::SystemLanguage() == "Unknown")
    engine::Log::Warning("--language ", *options_.language, " names no language we know; the device counts as Unknown");
}

std::string GameRunner::LoadScript(std::optional<Script>& script) const {
  if (options_.script.empty()) return {};
  try {
    script = Script::Load(options_.script);
  } catch (const ScriptError& e) {
    return e.what();
  }
  return {};
}

std::shared_ptr<engine::ManualClock> GameRunner::ChooseClocks(engine::EngineSettings& settings, bool scripted) const {
  // Scripts play on the manual clock, so that a run does the same thing every time.
  if (!options_.fixedDt && !scripted) return nullptr;
  auto manualClock = std::make_shared<engine::ManualClock>();
  settings.clock = manualClock;
  // On a manual clock the device's wall clock moves with game frames, from the real now.
  settings.deviceClock.emplace(std::chrono::system_clock::now(), *manualClock);
  return manualClock;
}

std::string GameRunner::OpenWindow(std::unique_ptr<render::Window>& window) const {
  if (options_.headless) engine::AudioDevice::SetOutput(engine::AudioOutput::Silent);
  // Headless, the window is offscreen: nothing is drawn per frame, only the screenshots.
  try {
    window = render::Window::Open(
        {.width = options_.windowWidth, .height = options_.windowHeight, .headless = options_.headless});
  } catch (const render::WindowError& e) {
    if (!options_.headless) return std::string(e.what()) + " (use --headless where there is no display)";
    if (!options_.screenshot.empty()) return std::string(e.what()) + ": no screenshot can be taken";
    std::cerr << "idle-trainer: " << e.what() << "; running without drawing\n";
    return {};
  }
  if (!window || window->IsHeadless()) return {};
  // A window draws only what changed since the frame before, and nothing on a steady screen.
  window->EnablePartialRedraw();
  // The native helper copies to the desktop's clipboard through the window; headless, nowhere.
  sdk::NativeHelper::SetClipboardHook([shown = window.get()](std::string_view text) { shown->SetClipboardText(text); });
  return {};
}

bool GameRunner::StartGame(engine::Engine& engine, render::Window* window) const {
  if (!CommonConfigLoader::Instance().HasConfig()) return false;
  SeedAdNetwork();
  if (options_.server) NetworkConfigLoader::Instance().SetServerOverride(*options_.server);
  GameScenes::RegisterComponents();
  GameScenes::RegisterScenes(engine);
  gui::Gallery::Register(engine);
  bool interactive = window && !window->IsHeadless();
  if (interactive)
    engine.SetRenderHook([window] {
      gui::Root::DrawFrame(*window, kBackground);
      window->Present();
    });
  engine::Log::Info("idle-trainer ", engine.App().version, ": data in ", engine.App().dataPath.string(),
                    interactive ? ", renderer " + window->RendererName() + ", frames shown by " + window->PresentPath()
                                : ", headless");
  engine.LoadScene(options_.gallery ? gui::Gallery::kSceneName : GameScenes::kFirstScene);
  engine.SetFocus(true);  // the focus that comes with the launch
  return true;
}

int GameRunner::Finish(engine::Engine& engine, render::Window* window, int status) {
  if (window && !options_.screenshot.empty()) {
    // The UI is retained, so drawing it again gives the last frame.
    gui::Root::DrawFrame(*window, kBackground);
    if (!window->SaveScreenshot(options_.screenshot)) status = 1;
  }
  engine.Quit();
  sdk::NativeHelper::SetClipboardHook(nullptr);  // the window goes when the run ends
  if (options_.frameStats)
    std::cout << stats_.Line(render::FrameStats::ProcessCpuSeconds(), window ? window->GetCanvas().CacheBytes() : 0)
              << std::endl;
  return status;
}

void GameRunner::SeedAdNetwork() {
  // The simulated network's fills draw from the game's seed as well, unless its settings fix one
  // (0 there means a fresh seed every session).
  if (!sdk::AdMediation::LoadSettingsResource() || sdk::AdMediation::Settings().seed != 0) return;
  sdk::AdNetworkSettings ads = sdk::AdMediation::Settings();
  ads.seed = static_cast<unsigned>(RandomUtils::Generator()()) | 1u;
  sdk::AdMediation::SetSettings(std::move(ads));
}

void GameRunner::PlayFrames(engine::Engine& engine, render::Window* window, engine::ManualClock* manualClock) {
  bool interactive = window && !window->IsHeadless();
  bool focused = true;
  FramePacer pacer;
  while (!engine.IsQuitRequested()) {
    if (interactive) {
      for (const render::WindowEvent& event : window->PollEvents()) {
        if (event.kind == render::WindowEvent::Kind::Quit) engine.Quit();
        if (event.kind == render::WindowEvent::Kind::PointerMoved) gui::Pointer::Move({event.x, event.y});
        if (event.kind == render::WindowEvent::Kind::PointerPressed) gui::Pointer::Press({event.x, event.y});
        if (event.kind == render::WindowEvent::Kind::PointerReleased) gui::Pointer::Release({event.x, event.y});
        if (event.kind == render::WindowEvent::Kind::Wheel) gui::Pointer::Scroll({event.x, event.y}, event.notches);
        // Esc is the top dialog's close button; a full-screen ad keeps its own close button.
        if (event.kind == render::WindowEvent::Kind::EscapePressed && !sdk::AdMediation::IsFullScreenAdShowing())
          if (UICenterMasterManager* windows = UICenterMasterManager::Instance()) windows->CloseTopDialog();
        bool gained = event.kind == render::WindowEvent::Kind::FocusGained;
        bool lost = event.kind == render::WindowEvent::Kind::FocusLost;
        if ((gained && !focused) || (lost && focused)) {
          focused = gained;
          engine.SetFocus(focused);
        }
      }
      if (engine.IsQuitRequested()) break;
      if (!focused) {
        window->WaitForEvent(100);
        continue;
      }
    }
    if (manualClock) manualClock->Advance(*options_.fixedDt);
    auto start = std::chrono::steady_clock::now();
    engine.RunFrame();
    if (options_.frameStats) stats_.Add(MillisecondsSince(start), interactive && window->Presented());
    if (options_.runSeconds && engine.GetTime().realtimeSinceStartup >= *options_.runSeconds - 1e-9) engine.Quit();
    // Once quit is asked the program ends at once: no frame's wait more.
    if (!manualClock && !engine.IsQuitRequested())
      pacer.Wait(engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : kDefaultFrameRate);
  }
}

int GameRunner::PlayScript(engine::Engine& engine, const Script& script, render::Window* window,
                           engine::ManualClock& manualClock) {
  ScriptRunnerSettings settings;
  settings.step = options_.fixedDt.value_or(settings.step);
  settings.window = window;
  settings.background = kBackground;
  bool interactive = window && !window->IsHeadless();
  // A script's frame is the time from one frame's end to the next one's.
  auto frameStart = std::chrono::steady_clock::now();
  if (interactive || options_.frameStats) {
    // The script owns the pointer and the focus; a person can still close the window.
    settings.afterFrame = [&, interactive] {
      if (options_.frameStats) stats_.Add(MillisecondsSince(frameStart), interactive && window->Presented());
      if (interactive)
        for (const render::WindowEvent& event : window->PollEvents())
          if (event.kind == render::WindowEvent::Kind::Quit) engine.Quit();
      frameStart = std::chrono::steady_clock::now();
    };
  }
  ScriptRunner runner(engine, manualClock, std::move(settings));
  ScriptResult result = runner.Run(script);
  if (!result.passed) std::cerr << "idle-trainer: " << result.message << '\n';
  return result.ExitStatus();
}

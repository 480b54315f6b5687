#include "GameRunner.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "Script.h"
#include "ScriptRunner.h"
#include "config/CommonConfigLoader.h"
#include "config/LanguageHelper.h"
#include "config/NetworkConfigLoader.h"
#include "core/GameScenes.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "platform/render/Window.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/NativeHelper.h"
#include "state/SaveDump.h"

namespace {

constexpr engine::Color kBackground{0.11f, 0.13f, 0.18f, 1};
constexpr int kDefaultFrameRate = 60;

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
  engine::Engine engine(std::move(settings));  // reads prefs.json (a damaged file is moved aside)
  try {
    std::cout << SaveDump::ToJson() << '\n';
  } catch (const CommonConfigLoader::MissingConfigError& e) {
    return Fail(std::string("cannot decode the player's data: ") + e.what());
  }
  return 0;
}

int GameRunner::Run() {
  namespace fs = std::filesystem;
  std::error_code error;
  engine::EngineSettings settings;
  settings.app.platform = options_.platform;
  settings.app.assetsPath = options_.assetsDir.empty() ? engine::ApplicationInfo::FindAssetsPath() : options_.assetsDir;
  if (settings.app.assetsPath.empty()) return Fail("no assets folder found beside the program; pass --assets DIR");
  if (!fs::is_directory(settings.app.assetsPath, error))
    return Fail("assets folder not found: " + settings.app.assetsPath.string());
  settings.app.dataPath = options_.dataDir.empty() ? engine::ApplicationInfo::DefaultDataPath() : options_.dataDir;
  fs::create_directories(settings.app.dataPath, error);
  if (error) return Fail("cannot create the data folder " + settings.app.dataPath.string() + ": " + error.message());

  if (options_.dumpSave) return DumpSave(std::move(settings));

  // The simulated device: what the phone would tell about its country and system language.
  if (options_.country) sdk::NativeHelper::SetCountrySetting(*options_.country);
  if (options_.ads) sdk::AdMediation::SetModeOverride(sdk::ParseAdNetworkMode(*options_.ads));
  if (options_.language) {
    LanguageHelper::SetSystemLanguageSetting(*options_.language);
    if (LanguageHelper::SystemLanguage() == "Unknown")
      engine::Log::Warning("--language ", *options_.language, " names no language we know; the device counts as Unknown");
  }

  // Every line is checked before the first frame, so a typo fails at once.
  std::optional<Script> script;
  if (!options_.script.empty()) {
    try {
      script = Script::Load(options_.script);
    } catch (const ScriptError& e) {
      return Fail(e.what());
    }
  }

  // Scripts play on the manual clock, so that a run does the same thing every time.
  std::shared_ptr<engine::ManualClock> manualClock;
  if (options_.fixedDt || script) {
    manualClock = std::make_shared<engine::ManualClock>();
    settings.clock = manualClock;
    // On a manual clock the device's wall clock moves with game frames, from the real now.
    settings.deviceClock.emplace(std::chrono::system_clock::now(), *manualClock);
  }
  if (options_.headless) engine::AudioDevice::SetOutput(engine::AudioOutput::Silent);

  // Headless, the window is offscreen: nothing is drawn per frame, only the screenshots.
  std::unique_ptr<render::Window> window;
  try {
    window = render::Window::Open(
        {.width = options_.windowWidth, .height = options_.windowHeight, .headless = options_.headless});
  } catch (const render::WindowError& e) {
    if (!options_.headless) return Fail(std::string(e.what()) + " (use --headless where there is no display)");
    if (!options_.screenshot.empty()) return Fail(std::string(e.what()) + ": no screenshot can be taken");
    std::cerr << "idle-trainer: " << e.what() << "; running without drawing\n";
  }
  bool interactive = window && !window->IsHeadless();
  // A window draws only what changed since the frame before, and nothing on a steady screen.
  if (interactive) window->EnablePartialRedraw();
  // The native helper copies to the desktop's clipboard through the window; headless, nowhere.
  if (interactive) sdk::NativeHelper::SetClipboardHook([&window](std::string_view text) { window->SetClipboardText(text); });

  engine::Engine engine(std::move(settings));
  if (options_.server) NetworkConfigLoader::Instance().SetServerOverride(*options_.server);
  GameScenes::RegisterComponents();
  GameScenes::RegisterScenes(engine);
  gui::Gallery::Register(engine);
  if (interactive)
    engine.SetRenderHook([&] {
      gui::Root::DrawFrame(*window, kBackground);
      window->Present();
    });
  engine::Log::Info("idle-trainer ", engine.App().version, ": data in ", engine.App().dataPath.string(),
                    interactive ? ", renderer " + window->RendererName() : ", headless");

  engine.LoadScene(options_.gallery ? gui::Gallery::kSceneName : GameScenes::kFirstScene);
  engine.SetFocus(true);  // the focus that comes with the launch
  int status = 0;
  if (script)
    status = PlayScript(engine, *script, window.get(), *manualClock);
  else
    PlayFrames(engine, window.get(), manualClock.get());
  if (window && !options_.screenshot.empty()) {
    // The UI is retained, so drawing it again gives the last frame.
    gui::Root::DrawFrame(*window, kBackground);
    if (!window->SaveScreenshot(options_.screenshot)) status = 1;
  }
  engine.Quit();
  sdk::NativeHelper::SetClipboardHook(nullptr);  // the window goes with this function
  if (options_.frameStats)
    std::cout << stats_.Line(render::FrameStats::ProcessCpuSeconds(), window ? window->GetCanvas().CacheBytes() : 0)
              << std::endl;
  return status;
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
    if (!manualClock && !engine.IsQuitRequested()) pacer.Wait(engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : kDefaultFrameRate);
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

// What a frame of the real game costs on the software renderer, at the default 540 × 960 window
// and at 1080 × 1920: the start scene launched twice on one data folder (the second launch is a
// returning player past the guide, trainer at level 40 so every function item is open), its
// loading run out to the main screen, then ten seconds of play: the figure exercising, the
// strength bar pulsing full, tips typing (one second apart, shown one second), the coin button
// tapped ten times a second through the pointer's routing. Measured against the peer of the same
// run: the same screen frozen, the last frame drawn again with the engine not stepped. A frame is
// what the game's render hook runs within the engine's frame, so its parts are the update (the
// taps, the hooks, the routines) and the draw (the draw-list walk, the widgets through the
// caches, the presentation of the software framebuffer). The window draws only what changed
// since the frame before (partial redraw); the peer of every live frame is the same frame drawn
// whole, right after it, from the same recording: its update plus the whole redraw (the walk
// and the recording left out, so the peer is if anything too fast).
// Goals: at 540 × 960 a frame within 1.5 ms at the median; at 1080 × 1920 within 5 ms at the
// median and 8 ms at p99; the update within 2 ms at the median at both sizes. Headless:
// offscreen video, no GL stack behind the framebuffer; the server never answers, and audio is
// silent.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/AutoCsvReaderManager.h"
#include "core/BigNumber.h"
#include "core/GameDataManager.h"
#include "core/GameScenes.h"
#include "core/TrainerManager.h"
#include "net/NetworkManager.h"
#include "net/NetworkTransport.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "platform/render/Window.h"
#include "state/CommonDataHandler.h"
#include "support/ProcessReset.h"
#include "ui/GameUIUtils.h"
#include "ui/Singleton.h"
#include "ui/UICenterMasterManager.h"

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kLiveFrames = 600;  // ten seconds of play
constexpr int kFrozenFrames = 300;
constexpr int kTapEvery = 6;  // ten taps a second
constexpr int kLevel = 40;
constexpr int kGuideFinished = 5;
constexpr double kWarmUpSeconds = 2.5;
constexpr int64_t kEpochSeconds = 1767225600;
// The game runner's clear colour.
constexpr engine::Color kBackground{0.11f, 0.13f, 0.18f, 1};

constexpr double kGoalSmallMedianMs = 1.5;
constexpr double kGoalSmallP99Ms = 0;  // none
constexpr double kGoalLargeMedianMs = 5.0;
constexpr double kGoalLargeP99Ms = 8.0;
constexpr double kGoalUpdateMs = 2.0;

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
  return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

template <class Call>
double TimedMs(Call call) {
  auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "MainScreenFrameBench: %s\n", why.c_str());
  std::exit(1);
}

// A server that has not answered yet: requests are kept and never completed, aborted ones
// included; they are dropped with the transport, as its contract allows.
class SilentServer final : public NetworkTransport {
 public:
  RequestId Send(http::HttpRequest, http::HttpCompletion onComplete) override {
    pending_.push_back(std::move(onComplete));
    return static_cast<RequestId>(pending_.size());
  }
  void Abort(RequestId) override {}

 private:
  std::vector<http::HttpCompletion> pending_;
};

struct Sample {
  double frameMs;
  double updateMs;
  double wholeMs;  // the same frame drawn whole
};

// The game on an offscreen window of one size, on a manual clock, brought to the main screen.
class Game {
 public:
  Game(int width, int height);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  int Width() const { return width_; }
  // One frame of play: a tap every few frames, then the engine's frame with the draw in it.
  Sample LiveFrame();
  // The last frame drawn again, nothing stepped.
  double FrozenFrame();
  int TapsReached() const { return tapsReached_; }
  int TipsShown() const { return tipsShown_; }

 private:
  void Launch();
  void Quit();
  void Step() {
    clock_->Advance(kStep);
    engine_->RunFrame();
  }
  void Run(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += kStep) Step();
  }
  void Draw() {
    gui::Root::DrawFrame(*window_, kBackground);
    window_->Present();
  }
  void CountTip();
  static void ResetProcess() { testsupport::ResetProcess(); }

  int width_, height_;
  std::filesystem::path data_;
  std::unique_ptr<render::Window> window_;
  std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
  std::unique_ptr<engine::Engine> engine_;
  engine::GameObject* coinButton_ = nullptr;
  gui::Label* tipLabel_ = nullptr;
  bool tipWasEmpty_ = true;
  double drawMs_ = 0;
  int frame_ = 0;
  int tapsReached_ = 0;
  int tipsShown_ = 0;
};

Game::Game(int width, int height) : width_(width), height_(height) {
  data_ = std::filesystem::temp_directory_path() /
          ("idle-trainer-main-screen-bench-" + std::to_string(getpid()) + "-" + std::to_string(width));
  std::filesystem::remove_all(data_);
  try {
    window_ =
        render::Window::Open({.title = "MainScreenFrameBench", .width = width, .height = height, .headless = true});
    window_->EnablePartialRedraw();
  } catch (const render::WindowError& e) {
    Fail(e.what());
  }

  // First launch: the installation's grant, then the player's progress, saved at quit.
  Launch();
  CommonDataHandler::Instance().SetIsNewUser(false);
  CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(kGuideFinished);
  while (TrainerManager::Instance().TrainerSaveModel().TrainerLevel < kLevel)
    TrainerManager::Instance().UpgradeTrainerLevel();
  GameDataManager::Instance().SetCoinCount(BigNumber().SetNumber(1e30));
  Quit();               // the game's singletons go with the process
  clock_->Advance(60);  // away for less than earns an offline offer

  // The returning player's launch, its loading run out to the main screen.
  Launch();
  BaseConfigCSVAutoModel& config = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  config.tips_show_cd = 1;
  config.tips_show_time = 1;
  Run(2.1);
  TrainerManager& trainer = TrainerManager::Instance();
  UICenterMasterManager* manager = UICenterMasterManager::Instance();
  engine::GameObject* view = manager ? manager->GetGameWindow(WindowID::MainView) : nullptr;
  if (!view || !GameUIUtils::HasShowWindow(WindowID::MainView)) Fail("the main screen did not open");
  if (CommonDataHandler::Instance().IsNewUser() || trainer.TrainerSaveModel().TrainerLevel != kLevel)
    Fail("the player's progress did not survive the quit");
  if (GameUIUtils::GetCurrentTopWindow() != WindowID::MainView) Fail("another window covers the main screen");
  coinButton_ = UICenterMasterManager::FindDeepChild(*view, "_AddCoinBtnSprite");
  engine::GameObject* tip = UICenterMasterManager::FindDeepChild(*view, "_TipsLabel");
  tipLabel_ = tip ? tip->GetComponent<gui::Label>() : nullptr;
  if (!coinButton_ || !tipLabel_) Fail("the main screen lacks its coin button or tip label");

  // The strength bar past full, where it pulses (the recovery keeps it there).
  GameDataManager& goods = GameDataManager::Instance();
  goods.SetStrengthCount(trainer.TrainerSaveModel().StrengthMax);
  goods.GoodsChange(ItemType::Strength, BigNumber().SetNumber(1), true);

  engine_->SetRenderHook([this] { drawMs_ = TimedMs([this] { Draw(); }); });
  for (double t = 0; t + 1e-9 < kWarmUpSeconds; t += kStep) LiveFrame();
  tapsReached_ = tipsShown_ = 0;
}

Game::~Game() {
  Quit();
  window_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(data_, ignored);
}

void Game::Launch() {
  engine::EngineSettings settings;
  settings.clock = clock_;
  auto sinceEpoch = std::chrono::milliseconds(std::llround(clock_->Now() * 1000));
  settings.deviceClock.emplace(engine::DeviceClock::TimePoint(std::chrono::seconds(kEpochSeconds)) + sinceEpoch,
                               *clock_);
  settings.app.dataPath = data_;
  settings.app.screen = {width_, height_, 60};
  settings.loadPrefs = true;
  engine_ = std::make_unique<engine::Engine>(std::move(settings));
  GameScenes::RegisterComponents();
  GameScenes::RegisterScenes(*engine_);
  NetworkManager::Instance().SetTransport(std::make_unique<SilentServer>());
  engine_->LoadScene(GameScenes::kFirstScene);
  engine_->SetFocus(true);
  Step();
}

void Game::Quit() {
  if (!engine_) return;
  engine_->SetRenderHook(nullptr);
  engine_->Quit();
  engine_.reset();
  ResetProcess();
}

Sample Game::LiveFrame() {
  double frameMs = TimedMs([this] {
    if (frame_++ % kTapEvery == 0 && gui::Pointer::ClickObject(*coinButton_).hitTarget) ++tapsReached_;
    clock_->Advance(kStep);
    engine_->RunFrame();
  });
  CountTip();
  double wholeMs = TimedMs([this] {
    window_->GetCanvas().RedrawLast();
    window_->GetCanvas().Flush();
  });
  return {frameMs, frameMs - drawMs_, wholeMs};
}

double Game::FrozenFrame() {
  return TimedMs([this] { Draw(); });
}

void Game::CountTip() {
  bool empty = tipLabel_->text().empty() || !tipLabel_->gameObject()->activeInHierarchy();
  if (tipWasEmpty_ && !empty) ++tipsShown_;
  tipWasEmpty_ = empty;
}

// One game at a time: the game's singletons are the process's. Ended before main returns, so
// its quit saves while the cipher library is still there.
std::unique_ptr<Game> game;
Game& GameFor(int width) {
  if (!game || game->Width() != width) {
    game.reset();
    game = std::make_unique<Game>(width, width * 16 / 9);
  }
  return *game;
}

struct Figures {
  double frameMedian = 0, frameP99 = 0;
  double updateMedian = 0, updateP99 = 0;
  double drawMedian = 0;
  double frozenMedian = 0, frozenP99 = 0;
  double wholeMedian = 0, wholeP99 = 0;  // the peer: update plus the whole redraw
  int taps = 0, tips = 0;
};
Figures small, large;
Figures& FiguresFor(int width) { return width == 540 ? small : large; }

void BM_LiveFrame(benchmark::State& state) {
  int width = static_cast<int>(state.range(0));
  Game& game = GameFor(width);
  std::vector<double> frames, updates, draws, wholes;
  for (auto _ : state) {
    Sample sample = game.LiveFrame();
    state.SetIterationTime(sample.frameMs / 1e3);
    frames.push_back(sample.frameMs);
    updates.push_back(sample.updateMs);
    draws.push_back(sample.frameMs - sample.updateMs);
    wholes.push_back(sample.updateMs + sample.wholeMs);
  }
  Figures& f = FiguresFor(width);
  f.frameMedian = Percentile(frames, 0.5);
  f.frameP99 = Percentile(frames, 0.99);
  f.updateMedian = Percentile(updates, 0.5);
  f.updateP99 = Percentile(updates, 0.99);
  f.drawMedian = Percentile(draws, 0.5);
  f.wholeMedian = Percentile(wholes, 0.5);
  f.wholeP99 = Percentile(wholes, 0.99);
  f.taps = game.TapsReached();
  f.tips = game.TipsShown();
  state.counters["p50_ms"] = f.frameMedian;
  state.counters["p99_ms"] = f.frameP99;
  state.counters["update_ms"] = f.updateMedian;
  state.counters["taps"] = f.taps;
}

void BM_FrozenFrame(benchmark::State& state) {
  int width = static_cast<int>(state.range(0));
  Game& game = GameFor(width);
  std::vector<double> frames;
  for (auto _ : state) {
    double ms = game.FrozenFrame();
    state.SetIterationTime(ms / 1e3);
    frames.push_back(ms);
  }
  Figures& f = FiguresFor(width);
  f.frozenMedian = Percentile(frames, 0.5);
  f.frozenP99 = Percentile(frames, 0.99);
  state.counters["p50_ms"] = f.frozenMedian;
  state.counters["p99_ms"] = f.frozenP99;
}

// Size by size, the live run first: the frozen run draws the screen the live run left.
BENCHMARK(BM_LiveFrame)->Arg(540)->UseManualTime()->Iterations(kLiveFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrozenFrame)->Arg(540)->UseManualTime()->Iterations(kFrozenFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveFrame)->Arg(1080)->UseManualTime()->Iterations(kLiveFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrozenFrame)->Arg(1080)->UseManualTime()->Iterations(kFrozenFrames)->Unit(benchmark::kMillisecond);

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

void Print(const char* size, const Figures& f, double goalMedianMs, double goalP99Ms) {
  if (f.frameMedian <= 0) return;
  std::printf("MainScreenFrame %s: frame median %.2f ms (goal <= %.1f ms: %s), p99 %.2f ms", size, f.frameMedian,
              goalMedianMs, Verdict(f.frameMedian <= goalMedianMs), f.frameP99);
  if (goalP99Ms > 0) std::printf(" (goal <= %.1f ms: %s)", goalP99Ms, Verdict(f.frameP99 <= goalP99Ms));
  std::printf("; draw median %.2f ms\n", f.drawMedian);
  std::printf("MainScreenFrame %s: update median %.3f ms (goal <= %.1f ms: %s), p99 %.3f ms\n", size, f.updateMedian,
              kGoalUpdateMs, Verdict(f.updateMedian <= kGoalUpdateMs), f.updateP99);
  if (f.wholeMedian > 0)
    std::printf(
        "MainScreenFrame %s: vs the same frames drawn whole %.2f ms (p99 %.2f ms): %.2fx at the median, "
        "%.2fx at p99\n",
        size, f.wholeMedian, f.wholeP99, f.frameMedian / f.wholeMedian, f.frameP99 / f.wholeP99);
  if (f.frozenMedian > 0)
    std::printf("MainScreenFrame %s: a frame with nothing changed %.3f ms (p99 %.3f ms)\n", size, f.frozenMedian,
                f.frozenP99);
  std::printf("MainScreenFrame %s: %d taps reached the coin button, %d tips began typing\n", size, f.taps, f.tips);
}

}  // namespace

int main(int argc, char** argv) {
  engine::AudioDevice::SetOutput(engine::AudioOutput::Silent);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("MainScreenFrame: the main screen of a returning level-%d player, software renderer, offscreen\n",
              kLevel);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  game.reset();
  Print("540x960", small, kGoalSmallMedianMs, kGoalSmallP99Ms);
  Print("1080x1920", large, kGoalLargeMedianMs, kGoalLargeP99Ms);
  return 0;
}

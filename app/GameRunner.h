// GameRunner: the frame driver of the executable. Sets up the engine for the options, opens
// the window (an offscreen one when headless, drawn only for screenshots), loads the first
// scene (or the toolkit's gallery) and runs frames until the game quits: 60 a second on the
// real clock, or as fast as possible on a manual clock with --fixed-dt. Without focus no
// frames run, as on a phone. With --script the script drives the frames, the clicks and the
// focus instead (see ScriptRunner), on the manual clock.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "platform/render/FrameStats.h"

namespace engine {
struct ApplicationInfo;
class Engine;
class ManualClock;
struct EngineSettings;
}  // namespace engine

namespace render {
class Window;
}

class Script;

class GameRunner {
 public:
  explicit GameRunner(GameOptions options) : options_(std::move(options)) {}
  // Runs the game; the exit status of the program.
  int Run();

 private:
  // The steps of Run, in order. Those returning text give why the program cannot go on (empty: it can).
  // The assets and data folders of the options, or the folders found beside the program.
  std::string PlaceFolders(engine::ApplicationInfo& app) const;
  // The simulated device: what the phone would tell about its country and system language.
  void SimulateDevice() const;
  // Every line of --script is checked before the first frame, so a typo fails at once.
  std::string LoadScript(std::optional<Script>& script) const;
  // The manual clock, for --fixed-dt and scripts; null on the real clock.
  std::shared_ptr<engine::ManualClock> ChooseClocks(engine::EngineSettings& settings, bool scripted) const;
  // The sound and the window (none when a headless run cannot open one and needs none).
  std::string OpenWindow(std::unique_ptr<render::Window>& window) const;
  // Registers the game with the started engine and loads the first scene; false without the build record.
  bool StartGame(engine::Engine& engine, render::Window* window) const;
  // The last screenshot and --frame-stats once the frames are over; the exit status.
  int Finish(engine::Engine& engine, render::Window* window, int status);
  // --dump-save: the player's data, decoded, on standard output; nothing is written.
  static int DumpSave(engine::EngineSettings&& settings);
  // Runs after the engine starts, which the settings resource needs.
  static void SeedAdNetwork();
  // Frames until the game quits, with the window's events between them.
  void PlayFrames(engine::Engine& engine, render::Window* window, engine::ManualClock* manualClock);
  // The script's commands; the exit status.
  int PlayScript(engine::Engine& engine, const Script& script, render::Window* window,
                 engine::ManualClock& manualClock);

  GameOptions options_;
  render::FrameStats stats_;  // kept with --frame-stats
};

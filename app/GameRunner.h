// GameRunner: the frame driver of the executable. Sets up the engine for the options, opens
// the window (an offscreen one when headless, drawn only for screenshots), loads the first
// scene (or the toolkit's gallery) and runs frames until the game quits: 60 a second on the
// real clock, or as fast as possible on a manual clock with --fixed-dt. Without focus no
// frames run, as on a phone. With --script the script drives the frames, the clicks and the
// focus instead (see ScriptRunner), on the manual clock.
#pragma once

#include <memory>

#include "CommandLine.h"
#include "platform/render/FrameStats.h"

namespace engine {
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

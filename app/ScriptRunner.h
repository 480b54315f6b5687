// ScriptRunner: plays a script on a running engine the way a player and a phone would. Time
// passes in whole frames of a fixed step on the manual clock (a wait is rounded up to whole
// frames); a click is a press and release at the centre of the object's collider through the
// UI's real routing (gui::Pointer), and the frame after it runs, so the game has seen the tap
// before the next command; without focus no frame runs, yet the device clock moves on, as time
// away does. `away` dates the stored stamps back instead, leaving the device clock where a
// server's clock agrees with it. The executable and the integration tests both play scripts through this class.
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Script.h"
#include "platform/engine/Math.h"

namespace engine {
class Engine;
class GameObject;
class ManualClock;
}  // namespace engine

namespace render {
class Window;
}

struct ScriptRunnerSettings {
  double step = 1.0 / 60;            // seconds per frame
  render::Window* window = nullptr;  // what screenshots are drawn on; null: a screenshot fails
  engine::Color background{0.11f, 0.13f, 0.18f, 1};
  // Called after every frame (the executable presents it and reads the window's events).
  std::function<void()> afterFrame;
};

struct ScriptResult {
  bool passed = true;
  bool quit = false;    // ended by `quit`, or the game quit while the script ran
  int lineNumber = 0;   // the line that failed
  std::string message;  // why, as ScriptError words it
  int ExitStatus() const { return passed ? 0 : 1; }
};

class ScriptRunner {
 public:
  // The engine runs on `clock`; both must outlive the runner.
  ScriptRunner(engine::Engine& engine, engine::ManualClock& clock, ScriptRunnerSettings settings = {});

  // Plays the commands in order, up to the end, a `quit`, or the first one that fails. A scene
  // that has had no frame yet gets one first, so that its Start hooks have run.
  ScriptResult Run(const Script& script);
  // Plays one command; throws ScriptError when it fails. False once the run should end.
  bool Execute(const ScriptCommand& command, const std::string& scriptName);

  // Frames of the fixed step until `seconds` have passed (at least that much; none for 0).
  void Wait(double seconds);

 private:
  // Clicks the object at the path; the reason it could not be clicked, or empty.
  std::string Click(const std::string& path);
  // `count` clicks `gap` seconds apart (a frame apart at the least); the first failure ends them.
  std::string Tap(const std::string& path, int count, double gap);
  std::string Screenshot(const std::filesystem::path& file);
  // The player was away `seconds`: leaves (if the game is running), the stored stamps move back,
  // and returns.
  void Away(double seconds);
  void RunFrame();

  engine::Engine& engine_;
  engine::ManualClock& clock_;
  ScriptRunnerSettings settings_;
};

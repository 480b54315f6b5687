#include "ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include "ScriptPaths.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpPump.h"
#include "platform/render/Window.h"
#include "state/CommonDataHandler.h"

namespace {

using engine::Text::Quoted;

// The pump of the game's HTTP client, when the scene has one.
engine::Handle<http::HttpPump> FindHttpPump() {
  engine::GameObject* pump = engine::GameObject::Find("HttpPump");
  return engine::Handle<http::HttpPump>(pump ? pump->GetComponent<http::HttpPump>() : nullptr);
}

// Requests of the pump's client still waiting for their answers.
bool RequestsInFlight(const engine::Handle<http::HttpPump>& pump) {
  return pump && pump->Client() && pump->Client()->InFlightCount() > 0;
}

std::string PixelText(engine::Vec2 pixel) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", pixel.x, pixel.y);
  return text;
}

// Why an object found by its path offers nothing to click.
std::string WhyNotClickable(const engine::GameObject& object, const std::string& path) {
  const gui::BoxCollider* collider = object.GetComponent<gui::BoxCollider>();
  if (!collider) return Quoted(path) + " has no collider, so it cannot be clicked";
  if (!collider->enabled()) return Quoted(path) + " cannot be clicked now: its collider is disabled";
  return Quoted(path) + " is not under an enabled UI root";
}

// Every stamp of the player's data that says when something happened, moved `seconds` earlier:
// the save then reads as if the player had been away that long. Unset stamps (0) stay unset.
void DateStampsBack(int64_t seconds) {
  CommonDataHandler& data = CommonDataHandler::Instance();
  if (int64_t stamp = data.OfflineStamp(); stamp > 0) data.SetOfflineStamp(stamp - seconds);
  if (int64_t stamp = data.FirstLoginTime(); stamp > 0) data.SetFirstLoginTime(stamp - seconds);
  if (int64_t stamp = data.LastInterstitialAdPlayTime(); stamp > 0) data.SetLastInterstitialAdPlayTime(stamp - seconds);
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, engine::ManualClock& clock, ScriptRunnerSettings settings)
    : engine_(engine), clock_(clock), settings_(std::move(settings)) {
  if (!(settings_.step > 0)) settings_.step = 1.0 / 60;
}

ScriptResult ScriptRunner::Run(const Script& script) {
  const std::vector<ScriptCommand>& commands = script.Commands();
  auto next = commands.begin();
  if (engine_.GetTime().frameCount == 0) {
    // `clock` and `away` lines at the top set the device clock and the save the game starts
    // with: a launch after time away, which the start-up measures before the first command
    // would otherwise run.
    for (; next != commands.end() && (next->verb == ScriptVerb::Clock || next->verb == ScriptVerb::Away); ++next)
      Execute(*next, script.Name());
    // A scene that has had no frame yet gets one, so its Start hooks have run before the first command.
    if (engine_.HasFocus()) RunFrame();
  }
  for (; next != commands.end(); ++next) {
    const ScriptCommand& command = *next;
    try {
      if (!Execute(command, script.Name()))
        return {.passed = true, .quit = true, .lineNumber = command.lineNumber, .message = {}};
    } catch (const ScriptError& error) {
      return {.passed = false, .quit = false, .lineNumber = error.lineNumber(), .message = error.what()};
    }
  }
  return {};
}

bool ScriptRunner::Execute(const ScriptCommand& command, const std::string& scriptName) {
  engine::Log::Info("script ", scriptName, ":", command.lineNumber, ": ", command.line);
  std::string problem;
  switch (command.verb) {
    case ScriptVerb::Wait: Wait(command.seconds); break;
    case ScriptVerb::Click: problem = Click(command.target); break;
    case ScriptVerb::Tap: problem = Tap(command.target, command.count, command.seconds); break;
    case ScriptVerb::FocusLost:
      if (engine_.HasFocus()) engine_.SetFocus(false);
      break;
    case ScriptVerb::FocusGained:
      if (!engine_.HasFocus()) engine_.SetFocus(true);
      break;
    case ScriptVerb::Clock: engine_.DeviceTime().Shift(std::chrono::duration<double>(command.seconds)); break;
    case ScriptVerb::Away: Away(command.seconds); break;
    case ScriptVerb::ExpectWindow:
      if (!ScriptPaths::FindWindow(command.target)) problem = ScriptPaths::NoWindow(command.target);
      break;
    case ScriptVerb::ExpectNoWindow:
      if (ScriptPaths::FindWindow(command.target)) problem = "window " + Quoted(command.target) + " is open";
      break;
    case ScriptVerb::Screenshot: problem = Screenshot(command.target); break;
    case ScriptVerb::Quit: return false;
  }
  if (!problem.empty()) throw ScriptError(scriptName, command.lineNumber, command.line, problem);
  if (engine_.IsQuitRequested()) {
    engine::Log::Info("script ", scriptName, ":", command.lineNumber, ": the game quit; the script ends here");
    return false;
  }
  return true;
}

void ScriptRunner::Wait(double seconds) {
  if (!(seconds > 0)) return;
  // The tolerance keeps float noise (0.1 / (1/60) = 6.000…01) from adding a frame.
  auto frames = static_cast<int64_t>(std::ceil(seconds / settings_.step - 1e-6));
  if (!engine_.HasFocus()) {
    // No frames run without focus; only the clocks move (the device clock follows this one).
    clock_.Advance(static_cast<double>(frames) * settings_.step);
    return;
  }
  // Frames run as fast as they can, but a server answers in real time: while requests are in
  // flight, the wait keeps real time from falling behind game time, so a script that waits
  // three seconds gives the server three seconds to answer, as a phone would.
  using Clock = std::chrono::steady_clock;
  bool waiting = false;
  Clock::time_point waitingSince;
  double gameSince = 0;
  const engine::Handle<http::HttpPump> pump = FindHttpPump();  // once a wait, not once a frame
  for (int64_t i = 0; i < frames && !engine_.IsQuitRequested(); ++i) {
    RunFrame();
    if (!RequestsInFlight(pump)) {
      waiting = false;
      continue;
    }
    if (!waiting) waiting = true, waitingSince = Clock::now(), gameSince = 0;
    gameSince += settings_.step;
    auto ahead = std::chrono::duration<double>(gameSince) - (Clock::now() - waitingSince);
    if (ahead.count() > 0) std::this_thread::sleep_for(ahead);
  }
}

void ScriptRunner::RunFrame() {
  clock_.Advance(settings_.step);
  engine_.RunFrame();
  if (settings_.afterFrame) settings_.afterFrame();
}

std::string ScriptRunner::Click(const std::string& path) {
  // A phone in the background takes no taps.
  if (!engine_.HasFocus()) return "the game has no focus (focus lost); a click needs focus gained first";
  ScriptPaths::Found found = ScriptPaths::Resolve(path);
  if (!found.object) return found.problem;
  // Headless frames are not drawn, so the roots learn the window's size here, as a drawn frame
  // would tell them: the click lands where the screenshot shows the object.
  if (settings_.window)
    for (gui::Root* root : gui::Root::ActiveRoots())
      root->SetOutputSize(settings_.window->GetCanvas().Width(), settings_.window->GetCanvas().Height());
  gui::ClickResult click = gui::Pointer::ClickObject(*found.object);
  if (!click.reached && !gui::Pointer::CenterOf(*found.object)) return WhyNotClickable(*found.object, path);
  if (!click.reached)
    return "nothing takes a click at " + PixelText(click.pixel) + ", the centre of " + Quoted(path) +
           ": it is clipped away or off the screen";
  if (!click.hitTarget)
    return "the click at " + PixelText(click.pixel) + " on " + Quoted(path) + " was caught by " +
           Quoted(click.reached->gameObject()->Path()) + ", which lies in front of it";
  RunFrame();
  return {};
}

std::string ScriptRunner::Tap(const std::string& path, int count, double gap) {
  for (int i = 0; i < count && !engine_.IsQuitRequested(); ++i) {
    // The click's own frame is part of the gap, so taps land `gap` apart.
    if (i > 0) Wait(gap - settings_.step);
    std::string problem = Click(path);
    if (!problem.empty()) return count > 1 ? "tap " + std::to_string(i + 1) + ": " + problem : problem;
  }
  return {};
}

void ScriptRunner::Away(double seconds) {
  // A running game writes its stamps as it goes to the background; before the first frame the
  // save is as the last run left it.
  bool leave = engine_.GetTime().frameCount > 0 && engine_.HasFocus();
  if (leave) engine_.SetFocus(false);
  DateStampsBack(static_cast<int64_t>(std::llround(seconds)));
  if (leave) engine_.SetFocus(true);
}

std::string ScriptRunner::Screenshot(const std::filesystem::path& file) {
  if (!settings_.window) return "there is no screen to take a screenshot of (this run draws nothing)";
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  gui::Root::DrawFrame(*settings_.window, settings_.background);
  if (!settings_.window->SaveScreenshot(file)) return "cannot write the screenshot " + Quoted(file.string());
  return {};
}

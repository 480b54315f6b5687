/*
 * Static front for the current engine's TimeState: each accessor fetches that state anew, so it
 * needs a current engine and follows whichever one is current. The clock is kept in doubles and
 * narrowed to float on the way out.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace engine {
namespace {
TimeState& State() { return Engine::Current().GetTime(); }
}  // namespace

float Time::deltaTime() {
  const TimeState& s = State();
  // Code shared by normal and fixed updates can thus use one accessor for its step.
  return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return State().realtimeSinceStartup; }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float seconds) {
  // Zero or a negative step is ignored and the previous one stays.
  if (seconds > 0) State().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return static_cast<float>(State().timeScale); }
// Negative scales become 0, so -1 stops game time instead of reversing it.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return State().frameCount; }

}  // namespace engine

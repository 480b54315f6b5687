// Time: the frame clock as the game sees it, read through static accessors (seconds).
// Game time (`time`, `deltaTime`) is scaled by `timeScale` and does not advance while the
// application has no focus; `realtimeSinceStartup` is the frame clock source itself.
#pragma once

#include <cstdint>

namespace engine {

// The engine's copy of the numbers behind Time; one per engine.
struct TimeState {
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
  double timeScale = 1;
  // Longest stretch of game time that one frame may catch up in fixed steps.
  double maximumDeltaTime = 1.0 / 3.0;
  int64_t frameCount = 0;
  bool inFixedStep = false;  // deltaTime reads fixedDeltaTime inside FixedUpdate
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
};

}  // namespace engine

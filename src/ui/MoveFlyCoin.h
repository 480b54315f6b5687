// MoveFlyCoin: a coin that flies right along a chain of arcs, alternately above and below the
// line y = yValue, and back again along the same chain, once per activation. The way points
// are built once, at creation; the coin moves in physics steps, in its own axes.
#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "ui/ComponentBase.h"

class MoveFlyCoin : public ComponentBase {
 public:
  static constexpr float startX = -1350;
  static constexpr float endX = 350;
  static constexpr float yValue = 400;
  static constexpr float yOffset = 100;
  static constexpr int flyStep = 9;
  static constexpr int wayPointCount = 5;
  // Speed along the way, in world units per second of the layout it was tuned on, whose UI
  // root maps half the reference height (WORLD_UNIT UI units) to one world unit. Our root draws
  // one UI unit per world unit, so the step is scaled by WORLD_UNIT: about 211 units a second.
  static constexpr float MOVE_SPEED = 0.22f;
  static constexpr float WORLD_UNIT = 960;
  // A way point this close (local units) counts as reached.
  static constexpr float REACH_DISTANCE = 2;

  const std::vector<engine::Vec3>& Targets() const { return targets; }
  const std::vector<engine::Vec3>& LineWayPoints() const { return lineWayPoints; }
  int CurrentPointIndex() const { return currentPointIndex; }
  bool IsMoving() const { return move; }

 protected:
  void OnComponentAwake() override;
  void OnEnable() override;
  void OnComponentFixedUpdate() override;

 private:
  void BuildWayPoints();

  float stepValue = 0;
  std::vector<engine::Vec3> targets;
  std::vector<engine::Vec3> lineWayPoints;
  int currentPointIndex = 0;
  bool move = false;
};

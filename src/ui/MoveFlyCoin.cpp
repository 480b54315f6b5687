/*
 * Builds a fixed path once at awake, then walks it in fixed updates. OnEnable puts the coin on the
 * first point and resets the index, so each activation replays the same path. Once the index
 * passes the last point, the updates do nothing.
 */
#include "ui/MoveFlyCoin.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

engine::Vec3 QuadraticBezier(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
  const float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

float PlanarDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

void MoveFlyCoin::OnComponentAwake() { BuildWayPoints(); }

void MoveFlyCoin::BuildWayPoints() {
  stepValue = (endX - startX) / flyStep;
  targets.clear();
  for (int i = 0; i <= flyStep; ++i) targets.push_back({startX + stepValue * i, yValue, 0});

  lineWayPoints.clear();
  for (int k = 0; k < flyStep; ++k) {
    // The curve reaches only about half the control's offset: at t = 0.4 the height is 400 + 0.48
    // * 100 = 448.
    const float controlY = k % 2 == 0 ? yValue + yOffset : yValue - yOffset;
    const engine::Vec3 control{targets[k].x + stepValue / 2, controlY, 0};
    // t stops at 0.8, since the next arc begins with this one's end. Nine arcs give 45 points, and
    // the way back adds 44.
    for (int j = 0; j < wayPointCount; ++j)
      lineWayPoints.push_back(
          QuadraticBezier(targets[k], control, targets[k + 1], static_cast<float>(j) / wayPointCount));
  }
  // Back the same way; the turning point is not visited twice.
  for (int i = static_cast<int>(lineWayPoints.size()) - 2; i >= 0; --i) lineWayPoints.push_back(lineWayPoints[i]);
}

void MoveFlyCoin::OnEnable() {
  currentPointIndex = 1;
  if (!lineWayPoints.empty()) gameObject()->SetLocalPosition(lineWayPoints[0]);
  move = true;
}

void MoveFlyCoin::OnComponentFixedUpdate() {
  if (!move || currentPointIndex >= static_cast<int>(lineWayPoints.size())) return;
  engine::GameObject& coin = *gameObject();
  const engine::Vec3 wayPoint = lineWayPoints[currentPointIndex];
  const engine::Vec3 before = coin.localPosition();
  const float distance = PlanarDistance(before, wayPoint);
  // Returning here also keeps a zero distance out of the division below.
  if (distance <= REACH_DISTANCE) {
    coin.SetLocalPosition(wayPoint);
    ++currentPointIndex;
    return;
  }
  const engine::Vec3 direction{(wayPoint.x - before.x) / distance, (wayPoint.y - before.y) / distance, 0};
  const engine::Vec3 step = direction * (MOVE_SPEED * WORLD_UNIT * engine::Time::deltaTime());
  // The step is turned by the coin's world rotation before it joins the world position, while the
  // distances are measured in local units.
  coin.SetPosition(coin.position() + coin.worldRotation().Apply(step));
  // A step longer than the way left (a fast coin under a small-scaled parent) would swing
  // around the way point for ever; it stops on it instead.
  if (PlanarDistance(before, coin.localPosition()) >= distance) coin.SetLocalPosition(wayPoint);
}

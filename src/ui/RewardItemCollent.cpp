#include "ui/RewardItemCollent.h"

#include <algorithm>

#include "platform/engine/Time.h"

void RewardItemCollent::Update() {
  engine::GameObject* goal = target.Get();
  if (!goal || timer >= moveTime) return;
  timer += engine::Time::deltaTime();
  const float t = std::min(timer / moveTime, 1.0f);
  // Weighted this way the last step lands exactly on the target.
  engine::Vec3 from = gameObject()->localPosition();
  gameObject()->SetLocalPosition(from * (1 - t) + goal->localPosition() * t);
}

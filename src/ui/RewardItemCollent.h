// RewardItemCollent: the mover a currency fly-in puts on each of its icons once they have all
// popped up: every frame the icon closes the given share of its remaining way to the target
// (local positions, so the icon and the target must share a frame), which eases it out; it
// lands on the target after moveTime seconds of game time.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class RewardItemCollent : public engine::Component {
 public:
  static constexpr float MOVE_TIME = 0.5f;

  engine::GameObject* Target() const { return target.Get(); }
  void SetTarget(engine::GameObject* newTarget) { target = newTarget; }
  float MoveTime() const { return moveTime; }
  float Timer() const { return timer; }

 protected:
  void Update() override;

 private:
  engine::Handle<engine::GameObject> target;
  float moveTime = MOVE_TIME;
  float timer = 0;
};

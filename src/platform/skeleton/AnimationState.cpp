/*
 * Tracks the playing animation's clock and turns it into a posed skeleton. SetAnimation restarts
 * the clock, AnimationTime maps it into the animation, and Apply rebuilds the pose from scratch.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/Skeleton.h"

namespace skeleton {

bool AnimationState::SetAnimation(std::string_view name, bool loop) {
  // The pointer refers into the data, which data_ keeps alive.
  const Animation* animation = data_ ? data_->FindAnimation(name) : nullptr;
  if (!animation) return false;
  current_ = animation;
  loop_ = loop;
  time_ = 0;
  return true;
}

float AnimationState::AnimationTime() const {
  if (!current_) return 0;
  float duration = current_->Duration();
  if (duration <= 0) return 0;
  if (!loop_) return std::clamp(time_, 0.0f, duration);
  // fmod keeps the sign: with a duration of 1, -0.25 stays -0.25 and becomes 0.75 below.
  float t = std::fmod(time_, duration);
  return t < 0 ? t + duration : t;  // a negative time scale plays the loop backwards
}

bool AnimationState::IsComplete() const { return current_ && !loop_ && time_ >= current_->Duration(); }

void AnimationState::Apply(Skeleton& skeleton) const {
  // Without this reset, bones that the current animation does not move would keep values from an
  // earlier one.
  skeleton.SetToSetupPose();
  if (current_) current_->Apply(skeleton, AnimationTime());
  skeleton.UpdateWorldTransforms();
}

}  // namespace skeleton

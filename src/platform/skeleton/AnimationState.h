// AnimationState: which animation of a skeleton plays, how far it has got and how fast it
// runs. Time advances by the frame's seconds times the time scale; a looping animation wraps
// at its duration, a single pass holds its last pose.
#pragma once

#include <memory>
#include <string_view>

#include "platform/skeleton/SkeletonData.h"

namespace skeleton {

class Skeleton;

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

  // Starts the named animation from its beginning; false (nothing changes) when the data has
  // no animation of that name.
  bool SetAnimation(std::string_view name, bool loop);
  // Stops playing: Apply leaves the setup pose.
  void ClearAnimation() { current_ = nullptr; }
  // Null when nothing plays.
  const Animation* Current() const { return current_; }
  bool Loop() const { return loop_; }

  // --- time
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  // Seconds played since SetAnimation, scaled (grows past the duration while looping).
  float Time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  // Where in the animation that is: wrapped into 0..duration while looping, else clamped.
  float AnimationTime() const;
  // A single pass that has reached its end.
  bool IsComplete() const;

  void Update(float deltaSeconds) { time_ += deltaSeconds * timeScale_; }
  // The setup pose with the current animation over it, and the world transforms.
  void Apply(Skeleton& skeleton) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  const Animation* current_ = nullptr;
  bool loop_ = true;
  float time_ = 0;
  float timeScale_ = 1;
};

}  // namespace skeleton

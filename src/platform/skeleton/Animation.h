// Animation: named keyframed motion of a skeleton's bones. Each timeline moves one property of
// one bone (rotation in degrees, translation in bone-parent units, scale factors) and holds its
// keys in time order; the value between two keys follows the first key's curve. Values are
// relative to the setup pose: rotation and translation are added to it, scale multiplies it,
// so one exercise loop fits figures of every build.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/skeleton/KeyCurve.h"

namespace skeleton {

class Skeleton;

enum class TimelineProperty { Rotate = 0, Translate = 1, Scale = 2 };

struct Keyframe {
  float time = 0;      // seconds from the animation's start
  engine::Vec2 value;  // rotation uses x only
  KeyCurve curve;      // toward the next key
};

struct BoneTimeline {
  int bone = 0;
  TimelineProperty property = TimelineProperty::Rotate;
  std::vector<Keyframe> keys;  // at least one, times increasing

  // The value at `time`: the first key's before it, the last key's after it.
  engine::Vec2 Evaluate(float time) const;
};

class Animation {
 public:
  Animation(std::string name, float duration, std::vector<BoneTimeline> timelines)
      : name_(std::move(name)), duration_(duration), timelines_(std::move(timelines)) {}

  const std::string& Name() const { return name_; }
  // Seconds of one pass (one repetition of a loop).
  float Duration() const { return duration_; }
  const std::vector<BoneTimeline>& Timelines() const { return timelines_; }

  // Poses the skeleton's bones at `time` seconds into the animation, over their current pose
  // (normally the setup pose; see Skeleton::SetToSetupPose).
  void Apply(Skeleton& skeleton, float time) const;

 private:
  std::string name_;
  float duration_ = 0;
  std::vector<BoneTimeline> timelines_;
};

}  // namespace skeleton

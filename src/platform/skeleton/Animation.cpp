/*
 * Samples each timeline at a given time and writes the result into the skeleton's pose. Values are
 * computed from the setup pose, not the current one, so applying the same time twice changes
 * nothing more.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>

#include "platform/skeleton/Skeleton.h"

namespace skeleton {

engine::Vec2 BoneTimeline::Evaluate(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  // Together with the check above, this also settles a timeline with a single key.
  if (time >= keys.back().time) return keys.back().value;
  // The last key at or before `time`; the one after it exists because time < the last key's.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // The divisor is positive because a.time <= time < b.time.
  float progress = a.curve.Apply((time - a.time) / (b.time - a.time));
  return a.value + (b.value - a.value) * progress;
}

void Animation::Apply(Skeleton& skeleton, float time) const {
  const std::vector<BoneData>& setup = skeleton.Data().Bones();
  for (const BoneTimeline& timeline : timelines_) {
    engine::Vec2 v = timeline.Evaluate(time);
    const BoneData& bone = setup[static_cast<size_t>(timeline.bone)];
    BonePose& pose = skeleton.Pose(timeline.bone);
    switch (timeline.property) {
      case TimelineProperty::Rotate: pose.rotation = bone.rotation + v.x; break;
      case TimelineProperty::Translate:
        pose.x = bone.x + v.x;
        pose.y = bone.y + v.y;
        break;
      case TimelineProperty::Scale:
        // A factor of 1 keeps the setup scale; 0.5 on a setup of 1.2 gives 0.6.
        pose.scaleX = bone.scaleX * v.x;
        pose.scaleY = bone.scaleY * v.y;
        break;
    }
  }
}

}  // namespace skeleton

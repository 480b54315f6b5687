/*
 * Holds a figure's local bone poses and computes world transforms from them. The pose, transform
 * and draw-order arrays run parallel to the data's bones and slots, so an index means the same
 * thing in each. After local poses change, UpdateWorldTransforms must run before origins and tips
 * reflect them.
 */
#include "platform/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) throw std::invalid_argument("a skeleton needs its data");
  poses_.resize(data_->Bones().size());
  world_.resize(data_->Bones().size());
  drawOrder_.resize(data_->Slots().size());
  std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
  SetToSetupPose();
  UpdateWorldTransforms();
}

void Skeleton::SetToSetupPose() {
  const std::vector<BoneData>& bones = data_->Bones();
  for (size_t i = 0; i < bones.size(); ++i)
    poses_[i] = {bones[i].x, bones[i].y, bones[i].rotation, bones[i].scaleX, bones[i].scaleY};
}

gui::Affine2D Skeleton::LocalTransform(const BonePose& pose) {
  constexpr float kRad = 3.14159265358979323846f / 180.0f;
  float c = std::cos(pose.rotation * kRad), s = std::sin(pose.rotation * kRad);
  // The first pair is where the bone's x axis lands, the second its y axis, the last the
  // translation. Rotation 90 with scaleX 2 sends (1, 0) to about (0, 2) before translation.
  return {c * pose.scaleX, s * pose.scaleX, -s * pose.scaleY, c * pose.scaleY, pose.x, pose.y};
}

void Skeleton::UpdateWorldTransforms() {
  // Parents come before their children in the data, so one pass in order is enough.
  const std::vector<BoneData>& bones = data_->Bones();
  for (size_t i = 0; i < bones.size(); ++i) {
    gui::Affine2D local = LocalTransform(poses_[i]);
    int parent = bones[i].parent;
    // The parent stands on the left, so a point passes through the bone's own transform first.
    world_[i] = parent < 0 ? local : world_[static_cast<size_t>(parent)] * local;
  }
}

engine::Vec2 Skeleton::BoneOrigin(int bone) const { return WorldTransform(bone).Apply({0, 0}); }

engine::Vec2 Skeleton::BoneTip(int bone) const {
  return WorldTransform(bone).Apply({data_->Bones()[static_cast<size_t>(bone)].length, 0});
}

void Skeleton::SetDrawOrder(std::vector<int> order) {
  // Sorting a copy and comparing it with 0..n-1 catches missing, repeated and out-of-range indices
  // at once, and leaves the old order in place on a throw.
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(data_->Slots().size());
  std::iota(expected.begin(), expected.end(), 0);
  if (sorted != expected) throw std::invalid_argument("a draw order must list every slot once");
  drawOrder_ = std::move(order);
}

}  // namespace skeleton

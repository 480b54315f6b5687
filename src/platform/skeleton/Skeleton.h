// Skeleton: one posed figure made from a SkeletonData: each bone's current local pose, the
// world transforms computed from it (bone space to the skeleton's own space, whose origin is
// where the figure stands), and the slots' draw order. Animations write the local poses;
// UpdateWorldTransforms then carries every bone through its parents.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/Geometry.h"
#include "platform/skeleton/SkeletonData.h"

namespace skeleton {

struct BonePose {
  float x = 0, y = 0;
  float rotation = 0;  // degrees counter-clockwise
  float scaleX = 1, scaleY = 1;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }

  // --- pose
  // Every bone back to the pose the file gives it.
  void SetToSetupPose();
  BonePose& Pose(int bone) { return poses_[static_cast<size_t>(bone)]; }
  const BonePose& Pose(int bone) const { return poses_[static_cast<size_t>(bone)]; }

  // --- world transforms
  void UpdateWorldTransforms();
  // Bone space to skeleton space, as of the last UpdateWorldTransforms.
  const gui::Affine2D& WorldTransform(int bone) const { return world_[static_cast<size_t>(bone)]; }
  // The bone's origin and the end of its length, in skeleton space.
  engine::Vec2 BoneOrigin(int bone) const;
  engine::Vec2 BoneTip(int bone) const;

  // --- draw order: slot indices, back to front (the file's order until changed)
  const std::vector<int>& DrawOrder() const { return drawOrder_; }
  // Throws std::invalid_argument unless `order` holds every slot exactly once.
  void SetDrawOrder(std::vector<int> order);

  // A bone's local transform: translation, then rotation, then scale (scale acts first).
  static gui::Affine2D LocalTransform(const BonePose& pose);

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<BonePose> poses_;
  std::vector<gui::Affine2D> world_;
  std::vector<int> drawOrder_;
};

}  // namespace skeleton

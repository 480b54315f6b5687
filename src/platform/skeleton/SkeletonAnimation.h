// SkeletonAnimation: the toolkit widget that shows a skeleton: it loads its SkeletonData by
// resource path ("Animation/Skinny_1" → assets/Animation/Skinny_1.skel.json), plays one
// animation (looping by default) in game time at its time scale, and draws every slot's
// sprite where the posed bones put it, back to front. The skeleton's origin is the object's
// origin (the figure stands there); the widget's rectangle only sizes a collider. A missing
// skeleton file or sprite is logged once and leaves that part undrawn. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/Widget.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

namespace render {
class Atlas;
struct AtlasSprite;
}  // namespace render

namespace skeleton {

class SkeletonAnimation : public gui::Widget {
 public:
  // --- what it shows
  const std::string& SkeletonDataPath() const { return dataPath_; }
  // Loads the data from the current engine's resources (null when missing, logged).
  void SetSkeletonDataPath(std::string path);
  // Uses data made elsewhere (tests, tools); null shows nothing.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  // Null until data is set or loaded.
  Skeleton* GetSkeleton() { return skeleton_ ? &*skeleton_ : nullptr; }
  AnimationState* GetAnimationState() { return state_ ? &*state_ : nullptr; }

  // --- playing
  const std::string& AnimationName() const { return animationName_; }
  // Starts the named animation from its beginning; false when the data lacks it (or no data yet:
  // it then starts once the data arrives).
  bool SetAnimation(std::string name, bool loop = true);
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  // Moves the animation on by `seconds` of game time (Update does it with the frame's) and
  // poses the skeleton.
  void Advance(float seconds);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDraw(const gui::DrawContext& context) override;

 private:
  void Load();
  void Rebuild(std::shared_ptr<const SkeletonData> data);
  // The sprites of the slots, looked up once per data; missing ones logged once and null.
  void ResolveSprites();

  std::string dataPath_;
  std::string animationName_;
  bool loop_ = true;
  float timeScale_ = 1;

  std::optional<Skeleton> skeleton_;
  std::optional<AnimationState> state_;
  std::shared_ptr<const render::Atlas> atlas_;
  std::vector<const render::AtlasSprite*> sprites_;
  std::vector<gui::RasterSizeMemory> rasterSizes_;
  bool resolved_ = false;
  bool loaded_ = false;
};

}  // namespace skeleton

/*
 * Turns a data path or a ready-made SkeletonData into a posed figure on screen. Both data setters
 * lead to Rebuild, which creates or clears the Skeleton and its AnimationState together, so code
 * that finds one of them set may use the other. Update advances the state and applies it to the
 * skeleton; OnDraw walks the draw order, using sprites that ResolveSprites looks up on the first
 * draw after a rebuild. Animation name, loop flag and time scale are also held in the widget, so
 * they survive a rebuild and can be set before there is data.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/render/Atlas.h"

namespace skeleton {

void SkeletonAnimation::SetSkeletonDataPath(std::string path) {
  dataPath_ = std::move(path);
  loaded_ = false;
  Load();
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  dataPath_.clear();
  loaded_ = true;
  Rebuild(std::move(data));
}

void SkeletonAnimation::Load() {
  // Without a current engine loaded_ stays false, so a path set early is still loaded by Awake.
  if (loaded_ || !engine::Engine::TryCurrent()) return;
  // Set before the attempt, so a missing file is not looked up and logged again by a later Load.
  loaded_ = true;
  std::shared_ptr<const SkeletonData> data;
  if (!dataPath_.empty()) {
    data = engine::Resources::LoadFromCurrent<SkeletonData>(dataPath_);
    if (!data) engine::Log::Error("skeleton ", dataPath_, " not found (object ", gameObject()->Name(), ")");
  }
  Rebuild(std::move(data));
}

void SkeletonAnimation::Rebuild(std::shared_ptr<const SkeletonData> data) {
  skeleton_.reset();
  state_.reset();
  // The cached sprites are indexed by the old data's slots, so the next draw must look them up
  // afresh.
  resolved_ = false;
  if (!data) return;
  skeleton_.emplace(data);
  state_.emplace(data);
  state_->SetTimeScale(timeScale_);
  if (!animationName_.empty() && !state_->SetAnimation(animationName_, loop_))
    engine::Log::Error("skeleton ", data->Source(), " has no animation ", animationName_);
  state_->Apply(*skeleton_);
}

bool SkeletonAnimation::SetAnimation(std::string name, bool loop) {
  // Stored before any check, so that Rebuild can start the animation when data arrives; the name
  // stays even when this returns false.
  animationName_ = std::move(name);
  loop_ = loop;
  if (!state_) return false;
  if (!state_->SetAnimation(animationName_, loop_)) return false;
  state_->Apply(*skeleton_);
  return true;
}

void SkeletonAnimation::SetTimeScale(float scale) {
  timeScale_ = scale;
  if (state_) state_->SetTimeScale(scale);
}

void SkeletonAnimation::Advance(float seconds) {
  if (!state_) return;
  state_->Update(seconds);
  state_->Apply(*skeleton_);
}

void SkeletonAnimation::Awake() { Load(); }

void SkeletonAnimation::Update() { Advance(engine::Time::deltaTime()); }

void SkeletonAnimation::ResolveSprites() {
  // Set before the lookup, so a missing atlas is logged once and not on every draw; the sprites
  // then stay null and OnDraw skips them.
  resolved_ = true;
  sprites_.assign(skeleton_->Data().Slots().size(), nullptr);
  rasterSizes_.assign(sprites_.size(), {});
  const std::string& atlasName = skeleton_->Data().AtlasName();
  atlas_ = atlasName.empty() ? nullptr : render::Atlas::Find(atlasName);
  if (!atlas_) {
    engine::Log::Error("atlas ", atlasName, " not found (skeleton ", skeleton_->Data().Source(), ")");
    return;
  }
  const std::vector<SlotData>& slots = skeleton_->Data().Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].sprite.empty()) continue;
    sprites_[i] = atlas_->FindSprite(slots[i].sprite);
    if (!sprites_[i])
      engine::Log::Error("sprite ", slots[i].sprite, " not found in atlas ", atlasName, " (skeleton ",
                         skeleton_->Data().Source(), ", slot ", slots[i].name, ")");
  }
}

void SkeletonAnimation::OnDraw(const gui::DrawContext& context) {
  if (!skeleton_) return;
  if (!resolved_) ResolveSprites();
  const std::vector<SlotData>& slots = skeleton_->Data().Slots();
  for (int index : skeleton_->DrawOrder()) {
    const render::AtlasSprite* sprite = sprites_[static_cast<size_t>(index)];
    if (!sprite) continue;
    const SlotData& slot = slots[static_cast<size_t>(index)];
    float w = slot.width > 0 ? slot.width : sprite->size.x;
    float h = slot.height > 0 ? slot.height : sprite->size.y;
    gui::Affine2D place = Skeleton::LocalTransform({slot.x, slot.y, slot.rotation, 1, 1});
    // The rightmost transform acts first: slot to bone, bone to skeleton, skeleton to pixels.
    gui::DrawContext part{context.canvas, context.toPixels * skeleton_->WorldTransform(slot.bone) * place,
                          context.color, context.clip};
    // A width of 50 at a scale of 1.5 asks for 75 pixels; 0.3 pixels would round to 0 and is
    // raised to 1.
    int width = std::max(1, static_cast<int>(std::lround(w * part.toPixels.ScaleX())));
    int height = std::max(1, static_cast<int>(std::lround(h * part.toPixels.ScaleY())));
    render::RasterMatch match = rasterSizes_[static_cast<size_t>(index)].Next(width, height);
    render::TextureView texture = context.canvas.SpriteTexture(*sprite, width, height, match);
    engine::Color tint{context.color.r * slot.color.r, context.color.g * slot.color.g, context.color.b * slot.color.b,
                       context.color.a * slot.color.a};
    gui::DrawTextureQuad(part, texture, {0, 0, 1, 1}, {-w / 2, -h / 2, w / 2, h / 2}, tint);
  }
}

void SkeletonAnimation::VisitFields(engine::FieldVisitor& v) {
  Widget::VisitFields(v);
  // A copy is visited so that a changed path can be noticed; the change only clears loaded_, and
  // reading is left to Load.
  std::string path = dataPath_;
  v.Field("skeletonData", path);
  v.Field("animationName", animationName_);
  v.Field("loop", loop_);
  v.Field("timeScale", timeScale_);
  if (path != dataPath_) {
    dataPath_ = std::move(path);
    loaded_ = false;
  }
  if (state_) state_->SetTimeScale(timeScale_);
}

}  // namespace skeleton

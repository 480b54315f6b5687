// FlowLight: a band of light that sweeps across a sprite from left to right, then again after
// a pause (or only once). It drives the "_FlowLightOffset" and "_IsOpenFlowLight" properties
// of the sprite's material once per render, so the sweep advances with drawn frames, not time;
// an optional scale tween pops the sprite with each sweep. The sprite gets its own copy of the
// sweep material. Template settings: mUvStart, mUvSpeed, mUvXMax, rePlayInterval,
// currentMaterial (a material path such as "Material/FlowLight"), isOnlyPlayOnce, TweenScaleBtn.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Material;
}
namespace gui {
class ScaleTween;
class Sprite;
}  // namespace gui

class FlowLight : public engine::Component {
 public:
  ~FlowLight() override;

  bool IsShaderPlaying() const { return isShaderPlaying; }
  float UvAdd() const { return uvAdd; }
  bool IsOnlyPlayOnce() const { return isOnlyPlayOnce; }
  // Activation clears it again, so set it after the object is shown.
  void SetIsOnlyPlayOnce(bool once) { isOnlyPlayOnce = once; }
  // The material the sprite draws the sweep with; null without a sprite.
  const std::shared_ptr<engine::Material>& SweepMaterial() const { return material; }

  // What one render does to the material (the sprite calls it just before drawing).
  void OnRender(engine::Material& renderMaterial);

  void VisitFields(engine::FieldVisitor& visitor) override;

  // --- template settings
  float mUvStart = -1;
  float mUvSpeed = 0.1f;
  float mUvXMax = 3;
  float rePlayInterval = 1.5f;
  std::string currentMaterial;
  bool isOnlyPlayOnce = false;
  engine::Handle<gui::ScaleTween> TweenScaleBtn;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine RePlay();
  void RestartTween();

  engine::Handle<gui::Sprite> sprite;
  std::shared_ptr<engine::Material> material;
  bool isShaderPlaying = false;
  float uvAdd = 0;
};

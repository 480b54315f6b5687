/*
 * Runs a light sweep as a small state machine stepped by the sprite's render callback. Awake gives
 * the sprite a private material and hooks OnRender, which moves the offset until uvAdd reaches
 * mUvXMax and then switches the band off. RePlay waits out the pause and resets uvAdd, and the
 * next render starts the following sweep.
 */
#include "ui/FlowLight.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Material.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/Sprite.h"

FlowLight::~FlowLight() {
  // The sprite may outlive this component; its callback must not.
  if (gui::Sprite* target = sprite.Get()) target->SetOnRender(nullptr);
}

void FlowLight::VisitFields(engine::FieldVisitor& v) {
  v.Field("mUvStart", mUvStart);
  v.Field("mUvSpeed", mUvSpeed);
  v.Field("mUvXMax", mUvXMax);
  v.Field("rePlayInterval", rePlayInterval);
  v.Field("currentMaterial", currentMaterial);
  v.Field("isOnlyPlayOnce", isOnlyPlayOnce);
  v.Field("TweenScaleBtn", TweenScaleBtn);
}

void FlowLight::Awake() {
  // The toolkit's texture widget takes no material, so only a sprite can carry the sweep.
  sprite = gameObject()->GetComponent<gui::Sprite>();
  if (!sprite) return;
  std::shared_ptr<engine::Material> shared =
      currentMaterial.empty() ? nullptr : engine::Material::Load(currentMaterial);
  if (!shared && !currentMaterial.empty()) engine::Log::Error(currentMaterial, " this material doesn't exit");
  // OnRender writes into this material each frame, so a copy keeps the loaded one, and other
  // sprites using it, unchanged. A failed load falls back to a default material.
  material = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>();
  sprite->SetOnRender([this](engine::Material& m) { OnRender(m); });
  isShaderPlaying = true;
  uvAdd = 0;
  sprite->SetMaterial(material);
}

void FlowLight::OnEnable() {
  isShaderPlaying = true;
  isOnlyPlayOnce = false;
  RestartTween();
}

// With the default settings uvAdd grows by 0.1 a render, so the offset climbs from about -0.9 to 2
// in some 30 renders.
void FlowLight::OnRender(engine::Material& m) {
  if (!isShaderPlaying) {
    m.SetFloat(gui::MaterialLook::kIsOpenFlowLight, 0);
    return;
  }
  uvAdd += mUvSpeed;
  m.SetFloat(gui::MaterialLook::kFlowLightOffset, uvAdd + mUvStart);
  m.SetFloat(gui::MaterialLook::kIsOpenFlowLight, 1);
  if (uvAdd < mUvXMax) return;
  isShaderPlaying = false;
  // Overrides the 1 written just above, so the render that reaches the end already draws without
  // the band.
  m.SetFloat(gui::MaterialLook::kIsOpenFlowLight, 0);
  if (!isOnlyPlayOnce && isActiveAndEnabled()) StartCoroutine(RePlay());
}

engine::Routine FlowLight::RePlay() {
  co_await engine::WaitForSeconds{rePlayInterval};
  isShaderPlaying = true;
  uvAdd = 0;
  RestartTween();
}

void FlowLight::RestartTween() {
  if (gui::ScaleTween* tween = TweenScaleBtn.Get()) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

#include "ui/EffectClipImpl.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/Panel.h"

void EffectClipImpl::VisitFields(engine::FieldVisitor& v) { v.Field("uiPanel", uiPanel); }

engine::Vec4 EffectClipImpl::CalculateArea(engine::Vec3 p) const {
  return {p.x - halfWidth, p.y - halfHeight, p.x + halfWidth, p.y + halfHeight};
}

void EffectClipImpl::Start() {
  uiRoot = engine::GameObject::Find("UI Root");
  for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    engine::ParticleRenderer& renderer = system->renderer();
    // A system drawn without a material gets one, so that it can be cut too. (One whose template
    // material is not loaded yet loses it; particles draw by their sprite, only the look counts.)
    if (!renderer.sharedMaterial()) renderer.SetSharedMaterial(std::make_shared<engine::Material>(ShaderName));
    std::shared_ptr<engine::Material> own = renderer.OwnMaterial();
    materialList.push_back(own);
    if (own->shaderName() != ShaderName) own->SetShaderName(ShaderName);
  }
  gui::Panel* panel = uiPanel.Get();
  if (!panel) {
    engine::Log::Error("EffectClipImpl on ", gameObject()->Path(), ": no panel to clip to");
    return;
  }
  uiRootScale = uiRoot ? uiRoot->localScale().x : 1;
  const gui::Rect clip = panel->baseClipRegion();
  halfWidth = clip.Width() * 0.5f * uiRootScale;
  halfHeight = clip.Height() * 0.5f * uiRootScale;
  const engine::Vec4 area = CalculateArea(panel->gameObject()->position());
  for (const auto& material : materialList) material->SetVector(gui::MaterialLook::kArea, area);
}

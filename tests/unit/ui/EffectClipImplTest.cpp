// Clipping effects to a scroll panel: the area around the panel, scaled by the UI root, and
// the materials the particle systems draw with.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/Panel.h"
#include "support/EngineFixture.h"
#include "ui/EffectClipImpl.h"

namespace {

using engine::GameObject;
using engine::Vec4;

// Puts two particle systems below a clipped panel under a scaled UI root, lets one engine step
// bring the clip component to work, then checks the area it computes and the material each system
// ends up with.
class EffectClipImplTest : public testsupport::EngineTest {};

TEST_F(EffectClipImplTest, EveryParticleMaterialIsCutToThePanelsArea) {
  GameObject* uiRoot = GameObject::Create("UI Root");
  // The root's 0.5 reaches everything below it, so the panel's 600 by 400 region covers 300 by 200
  // in world units.
  uiRoot->SetLocalScale({0.5f, 0.5f, 0.5f});
  GameObject* list = GameObject::Create("List", uiRoot);
  list->SetLocalPosition({200, -400, 0});  // world (100, -200)
  auto* panel = list->AddComponent<gui::Panel>();
  panel->SetClipping(gui::Clipping::Clip);
  panel->SetBaseClipRegion({0, 0}, {600, 400});

  GameObject* effect = GameObject::Create("Effect", list);
  auto shared = std::make_shared<engine::Material>("Particles/Additive");
  auto* withMaterial = GameObject::Create("Sparks", effect)->AddComponent<engine::ParticleSystem>();
  withMaterial->renderer().SetSharedMaterial(shared);
  GameObject* hidden = GameObject::Create("Glow", effect);
  // An inactive object with no material set covers two edge cases at once: the search has to
  // include hidden children, and a system without a material still has to receive one.
  hidden->SetActive(false);
  auto* withoutMaterial = hidden->AddComponent<engine::ParticleSystem>();
  auto* clip = effect->AddComponent<EffectClipImpl>();
  clip->uiPanel = panel;
  Step();

  EXPECT_FLOAT_EQ(clip->UiRootScale(), 0.5f);
  EXPECT_FLOAT_EQ(clip->HalfWidth(), 150);
  EXPECT_FLOAT_EQ(clip->HalfHeight(), 100);
  // The vector runs min x, min y, max x, max y: 10 - 150, 20 - 100, 10 + 150, 20 + 100.
  EXPECT_EQ(clip->CalculateArea({10, 20, 0}), (Vec4{-140, -80, 160, 120}));

  ASSERT_EQ(clip->MaterialList().size(), 2u);
  for (engine::ParticleSystem* system : {withMaterial, withoutMaterial}) {
    const auto& material = system->renderer().sharedMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shaderName(), EffectClipImpl::ShaderName);
    // The same half sizes around the panel's world position (100, -200).
    EXPECT_EQ(material->GetVector(gui::MaterialLook::kArea), (Vec4{-50, -300, 250, -100}));
  }
  // Each system got a copy: the material others share is left alone.
  EXPECT_EQ(shared->shaderName(), "Particles/Additive");
  EXPECT_FALSE(shared->HasVector(gui::MaterialLook::kArea));
}

}  // namespace

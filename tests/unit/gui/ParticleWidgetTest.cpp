// Particles drawn by the toolkit: a particle widget takes its place among the panels by its
// renderer's sorting order (with its own panel at an equal order), draws each particle as its
// sprite in its colour, is not cut by panels unless its material is the scroll-clip one, and
// then is cut to its scroll panel or to the material's "_Area".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/Label.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/ParticleWidget.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "unit/gui/GuiFixture.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

constexpr uint32_t kBackground = 0xFF000000;

class ParticleWidgetTest : public guitest::GuiTest {
 protected:
  // A system under `parent` showing one still particle at its centre, `size` units wide.
  ParticleSystem* MakeEffect(const std::string& name, GameObject* parent, int sortingOrder, float size = 100) {
    GameObject* object = Object(name, parent);
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    engine::ParticleSystemSettings s;
    s.startLifetime = {100, 100};
    s.startSpeed = {0, 0};
    s.startSize = {size, size};
    s.emissionRate = 0;
    s.bursts = {{0, 1}};
    system->SetSettings(s);
    system->renderer().SetSortingOrder(sortingOrder);
    object->AddComponent<gui::ParticleWidget>();
    object->SetActive(true);
    return system;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (gui::Widget* widget : gui::Root::DrawOrder()) names.push_back(widget->gameObject()->Name());
    return names;
  }
  render::PixelImage Shoot() {
    gui::Root::DrawFrame(*window, {0, 0, 0, 1});
    return window->GetCanvas().ReadPixels();
  }
  uint32_t At(const render::PixelImage& image, engine::Vec2 units) {
    engine::Vec2 p = Pixel(units);
    return image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)) | 0xFF000000;
  }

  std::unique_ptr<render::Window> window = render::Window::Open({.width = 540, .height = 960, .headless = true});
};

TEST_F(ParticleWidgetTest, ParticlesTakeTheirPlaceAmongThePanelsByTheirSortingOrder) {
  GameObject* low = MakePanel("Low", 0, 0)->gameObject();
  GameObject* lowDeep = MakePanel("LowDeep", 0, 5)->gameObject();
  GameObject* mid = MakePanel("Mid", 5, 0)->gameObject();
  GameObject* top = MakePanel("Top", 10, 0)->gameObject();
  MakeWidget("low.item", low, 0);
  MakeWidget("lowDeep.item", lowDeep, 0);
  MakeWidget("mid.item", mid, 0);
  MakeWidget("top.item", top, 0);
  MakeEffect("between", low, 7);  // under the low panel, drawn above the middle one
  MakeEffect("withLow", low, 0);  // the low panel's order: right after it, before LowDeep
  MakeEffect("onTop", mid, 11);
  MakeWidget("low.later", low, 100);  // a widget met later in the same panel still draws with it

  EXPECT_EQ(Order(), (std::vector<std::string>{"low.item", "low.later", "withLow", "lowDeep.item", "mid.item",
                                               "between", "top.item", "onTop"}));

  MakeEffect("raised", top, 0)->renderer().SetSortingOrder(20);
  EXPECT_EQ(Order().back(), "raised") << "a change of sorting order shows in the next frame";
  top->GetComponent<gui::Panel>()->SetEnabled(false);
  EXPECT_EQ(Order().back(), "onTop") << "a disabled panel hides its effects";
}

TEST_F(ParticleWidgetTest, EachParticleIsDrawnAsItsSpriteInItsColour) {
  GameObject* panel = MakePanel("Panel", 0, 0)->gameObject();
  ParticleSystem* coins = MakeEffect("Coins", panel, 0, 200);
  coins->renderer().SetAtlas("TestAtlas");
  coins->renderer().SetSpriteName("Block");
  coins->gameObject()->SetLocalPosition({-200, 300, 0});
  ParticleSystem* sparks = MakeEffect("Sparks", panel, 0, 200);
  sparks->settings().startColor = {1, 0, 0, 1};
  sparks->gameObject()->SetLocalPosition({200, 300, 0});
  harness.Step(0.1);

  render::PixelImage image = Shoot();
  EXPECT_EQ(At(image, {-200, 300}), 0xFF2050E0u) << "the sprite";
  EXPECT_EQ(At(image, {200, 300}), 0xFFFF0000u) << "a plain square in the particle's colour";
  EXPECT_EQ(At(image, {-200, 450}), kBackground) << "a particle is only its size";
  EXPECT_EQ(At(image, {0, 300}), kBackground);

  coins->renderer().SetSharedMaterial(std::make_shared<engine::Material>(std::string(gui::MaterialLook::kGrayShader)));
  uint32_t grey = At(Shoot(), {-200, 300});
  EXPECT_EQ(grey >> 16 & 0xFF, grey & 0xFF) << "a grey material greys the particles";
}

TEST_F(ParticleWidgetTest, OnlyTheScrollClipMaterialCutsParticlesToTheirPanelOrArea) {
  gui::Panel* list = MakePanel("ScrollPanel", 0, 0);
  list->SetClipping(gui::Clipping::Clip);
  list->SetBaseClipRegion({0, 0}, {200, 200});
  ParticleSystem* effect = MakeEffect("Cash", list->gameObject(), 1, 600);
  harness.Step(0.1);
  const engine::Vec2 inside{0, 0}, outside{200, 0};

  render::PixelImage free = Shoot();
  EXPECT_NE(At(free, outside), kBackground) << "ordinary particles are not cut by panels";

  auto clip = std::make_shared<engine::Material>(std::string(gui::MaterialLook::kScrollClipAdditiveShader));
  effect->renderer().SetSharedMaterial(clip);
  render::PixelImage cut = Shoot();
  EXPECT_NE(At(cut, inside), kBackground);
  EXPECT_EQ(At(cut, outside), kBackground) << "cut to the scroll panel";

  effect->renderer().OwnMaterial()->SetVector(gui::MaterialLook::kArea, {150, -50, 250, 50});
  render::PixelImage area = Shoot();
  EXPECT_EQ(At(area, inside), kBackground);
  EXPECT_NE(At(area, outside), kBackground) << "cut to the area, in world units";
}

}  // namespace

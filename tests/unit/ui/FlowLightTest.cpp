// The light sweep as drawn: how many renders a sweep lasts, the pause before the next one, the
// single sweep, and the atlas rectangle handed to the sweep shader.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Template.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/Sprite.h"
#include "platform/render/Window.h"
#include "support/GameFixture.h"
#include "ui/FlowLight.h"
#include "ui/FlowLightHelpTool.h"

namespace {

using gui::MaterialLook;

// A button with a sweep and a pop tween, as a template would place it.
constexpr const char* kButton = R"({
  "name": "UI Root",
  "components": [{"type": "Root"}],
  "children": [{"name": "Panel", "components": [{"type": "Panel"}], "children": [
    {"name": "Btn", "components": [
      {"type": "Sprite", "fields": {"atlas": "Common", "spriteName": "BtnGreen", "width": 300, "height": 120}},
      {"type": "ScaleTween", "fields": {"from": [0.9, 0.9, 1], "to": [1, 1, 1], "duration": 0.2}},
      {"type": "FlowLight", "fields": {"currentMaterial": "Material/FlowLight", "TweenScaleBtn": "Panel/Btn"}},
      {"type": "FlowLightHelpTool"}
    ]}
  ]}]
})";

class FlowLightTest : public testsupport::GameTest {
 protected:
  FlowLightTest() {
    root = engine::Instantiate(*engine::Template::Parse(kButton));
    button = root->FindChild("Panel/Btn");
    light = button->GetComponent<FlowLight>();
    window = render::Window::Open({.width = 108, .height = 192, .headless = true});
  }
  ~FlowLightTest() override { window.reset(); }

  // Draws one frame; what the sweep left on the material.
  struct Render {
    bool open;
    float offset;
  };
  Render Draw() {
    gui::Root::DrawFrame(*window, {0, 0, 0, 1});
    const engine::Material& m = *light->SweepMaterial();
    return {m.GetFloat(MaterialLook::kIsOpenFlowLight) != 0, m.GetFloat(MaterialLook::kFlowLightOffset)};
  }
  // Renders until the sweep is over; how many showed the band.
  int SweepLength() {
    int lit = 0;
    for (int i = 0; i < 100 && light->IsShaderPlaying(); ++i) lit += Draw().open;
    return lit;
  }

  engine::GameObject* root;
  engine::GameObject* button;
  FlowLight* light;
  std::unique_ptr<render::Window> window;
};

TEST_F(FlowLightTest, ASweepLastsThirtyRendersAndReplaysAfterTheInterval) {
  ASSERT_TRUE(window);
  ASSERT_TRUE(light->SweepMaterial());
  EXPECT_EQ(light->SweepMaterial()->shaderName(), "Custom/FlowLight");
  Step();

  const Render first = Draw();
  EXPECT_TRUE(first.open);
  EXPECT_NEAR(first.offset, -0.9f, 1e-5);
  // Thirty lit renders, the last at offset 2; steps of 0.1 reach 3 (in floats) only at the
  // 31st, which ends the sweep dark.
  EXPECT_EQ(SweepLength() + 1, 30);
  EXPECT_NEAR(light->SweepMaterial()->GetFloat(MaterialLook::kFlowLightOffset), 2.1f, 1e-4);

  Run(1.4);
  EXPECT_FALSE(Draw().open);  // still in the pause
  auto* tween = button->GetComponent<gui::ScaleTween>();
  Run(0.2);  // the pause is over: the next sweep and a new pop
  EXPECT_TRUE(light->IsShaderPlaying());
  EXPECT_TRUE(tween->isPlaying());
  EXPECT_NEAR(Draw().offset, -0.9f, 1e-5);
  EXPECT_EQ(SweepLength() + 1, 30);
}

TEST_F(FlowLightTest, APlayOnceSweepStaysDarkUntilTheNextActivation) {
  ASSERT_TRUE(window);
  Step();
  light->SetIsOnlyPlayOnce(true);
  SweepLength();
  Run(3);
  EXPECT_FALSE(Draw().open);
  EXPECT_FALSE(light->IsShaderPlaying());

  // Showing the object again forgets the play-once wish: the spent sweep ends at the next
  // render, and after the pause a new one runs.
  button->SetActive(false);
  button->SetActive(true);
  EXPECT_FALSE(light->IsOnlyPlayOnce());
  EXPECT_FALSE(Draw().open);
  Run(1.6);
  const Render next = Draw();
  EXPECT_TRUE(next.open);
  EXPECT_NEAR(next.offset, -0.9f, 1e-5);
}

TEST_F(FlowLightTest, HelpToolGivesTheSpriteRectangleAsSharesOfItsTexture) {
  Step();
  // Each sprite of this game's atlases is a texture of its own: the whole of it.
  const engine::Material& m = *light->SweepMaterial();
  EXPECT_FLOAT_EQ(m.GetFloat("_WidthRate"), 1);
  EXPECT_FLOAT_EQ(m.GetFloat("_HeightRate"), 1);
  EXPECT_FLOAT_EQ(m.GetFloat("_XOffset"), 0);
  EXPECT_FLOAT_EQ(m.GetFloat("_YOffset"), 0);
  // The sweep material is the button's own: the asset stays as loaded.
  EXPECT_FLOAT_EQ(engine::Material::Load("Material/FlowLight")->GetFloat(MaterialLook::kIsOpenFlowLight), 0);

  // In a packed texture the rectangle counts from the top, the y offset from the bottom.
  FlowLightHelpTool* tool = button->GetComponent<FlowLightHelpTool>();
  tool->CalculateRates({100, 50, 300, 150}, 1000, 500);
  EXPECT_FLOAT_EQ(tool->WidthRate(), 0.2f);
  EXPECT_FLOAT_EQ(tool->HeightRate(), 0.2f);
  EXPECT_FLOAT_EQ(tool->XOffsetRate(), 0.1f);
  EXPECT_FLOAT_EQ(tool->YOffsetRate(), 0.7f);
}

}  // namespace

// A bar filling (a filled sprite with borders) is drawn as a pill that grows: round caps at both
// ends of the filled part, kept at their size rather than stretched with the bar, a little fill a
// round dot, and nothing past the sprite's rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gui/GuiComponents.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"
#include "platform/gui/Sprite.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"

namespace {

constexpr engine::Color kBackground{0, 0, 0, 1};

class SpritePillFillTest : public ::testing::Test {
 protected:
  SpritePillFillTest() : harness(Settings(assets)) {
    gui::RegisterGuiComponents();
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    root->AddComponent<gui::Root>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", root);
    panel->AddComponent<gui::Panel>();
    engine::GameObject* object = engine::GameObject::Create("Fill", panel);
    bar = object->AddComponent<gui::Sprite>();
    bar->SetAtlas("Bars");
    bar->SetSpriteName("Pill");
    bar->SetType(gui::SpriteType::Filled);
    bar->SetDimensions(600, 60);  // 300 × 30 pixels at the centre of the 540 × 960 window
  }
  void TearDown() override { harness.engine.reset(); }

  static engine::EngineSettings Settings(const testsupport::TempDir& assets) {
    std::filesystem::path atlas = assets.path() / "Atlas" / "Bars";
    std::filesystem::create_directories(atlas);
    std::ofstream(atlas / "Pill.svg")
        << R"(<svg width="84" height="42"><rect width="84" height="42" rx="21" fill="#FFFFFF"/></svg>)";
    std::ofstream(atlas / "Pill.json") << R"({"border": {"left": 21, "bottom": 20, "right": 21, "top": 20}})";
    engine::EngineSettings settings;
    settings.app.assetsPath = assets.path();
    return settings;
  }
  // Whether the pixel is painted (white) rather than the black background.
  bool Painted(int x, int y) {
    gui::Root::DrawFrame(*window, kBackground);
    return window->GetCanvas().ReadPixels().ColorAt(x, y).r > 0.5f;
  }

  testsupport::TempDir assets;
  testsupport::EngineHarness harness;
  std::unique_ptr<render::Window> window = render::Window::Open({.width = 540, .height = 960, .headless = true});
  gui::Sprite* bar = nullptr;
};

TEST_F(SpritePillFillTest, TheFilledPartIsAPillWithRoundCapsAtBothEnds) {
  // The bar spans x 120..420 and y 465..495; half filled, it ends at x 270.
  bar->SetFillAmount(0.5f);
  struct Probe {
    int x, y;
    bool painted;
    const char* where;
  };
  const Probe probes[] = {
      {195, 480, true, "the middle of the filled part"},
      {266, 480, true, "the middle of the end cap"},
      {268, 467, false, "the top corner of the end: rounded, not cut square"},
      {124, 467, false, "the top corner of the start"},
      {125, 480, true, "the start cap at its own size, not stretched thin"},
      {275, 480, false, "past the fill"},
  };
  for (const Probe& p : probes) EXPECT_EQ(Painted(p.x, p.y), p.painted) << p.where;
}

TEST_F(SpritePillFillTest, ALittleFillIsARoundDotAndAFullOneStaysInsideItsRectangle) {
  bar->SetFillAmount(0.01f);
  EXPECT_TRUE(Painted(135, 480)) << "a dot one cap pair long, not a sliver of 3 pixels";
  EXPECT_FALSE(Painted(153, 480));
  bar->SetFillAmount(0);
  EXPECT_FALSE(Painted(128, 480)) << "nothing shows at zero";
  bar->SetFillAmount(1);
  EXPECT_TRUE(Painted(410, 480));
  EXPECT_FALSE(Painted(423, 480));
}

}  // namespace

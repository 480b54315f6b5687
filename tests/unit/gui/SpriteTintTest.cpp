// Tints that hold are baked into a copy of the sprite's raster: the picture must be the one the
// tint multiplied in per pixel gives (within rounding), for simple and sliced sprites, opaque and
// translucent tints, over a coloured background; a tint that keeps changing must not bake a copy
// per frame, and one that changes slowly must not pile copies up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/gui/ColorTween.h"
#include "platform/gui/GuiComponents.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"
#include "platform/gui/Sprite.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"
#include "unit/gui/SoftShapeAtlas.h"

namespace {

constexpr engine::Color kBackground{0.3f, 0.5f, 0.7f, 1};

int ChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
  return most;
}

class SpriteTintTest : public ::testing::Test {
 protected:
  SpriteTintTest() : harness(Settings(assets)) {
    gui::RegisterGuiComponents();
    rootObject = engine::GameObject::Create("UIRoot");
    rootObject->AddComponent<gui::Root>();
    panel = engine::GameObject::Create("Panel", rootObject);
    panel->AddComponent<gui::Panel>();
  }
  void TearDown() override { harness.engine.reset(); }

  // Shapes with soft edges and translucent paint, so that blending with the tint's alpha shows.
  static engine::EngineSettings Settings(const testsupport::TempDir& assets) {
    std::filesystem::path atlas = assets.path() / "Atlas" / "Tints";
    guitest::WriteSoftShapeAtlas(atlas);
    engine::EngineSettings settings;
    settings.app.assetsPath = assets.path();
    return settings;
  }

  gui::Sprite* MakeSprite(const char* name, engine::Vec2 position, engine::Vec2 size, gui::SpriteType type) {
    engine::GameObject* object = engine::GameObject::Create(name, panel);
    object->SetLocalPosition({position.x, position.y, 0});
    auto* sprite = object->AddComponent<gui::Sprite>();
    sprite->SetAtlas("Tints");
    sprite->SetSpriteName(name);
    sprite->SetType(type);
    sprite->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    return sprite;
  }
  render::PixelImage Draw() {
    gui::Root::DrawFrame(*window, kBackground);
    return window->GetCanvas().ReadPixels();
  }
  size_t Baked() { return window->GetCanvas().TintCacheStats().entries; }

  testsupport::TempDir assets;
  testsupport::EngineHarness harness;
  std::unique_ptr<render::Window> window = render::Window::Open({.width = 180, .height = 320, .headless = true});
  engine::GameObject* rootObject = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(SpriteTintTest, ABakedTintDrawsThePictureTheModulatedTintDraws) {
  gui::Sprite* disc = MakeSprite("Disc", {-250, 400}, {500, 500}, gui::SpriteType::Simple);
  gui::Sprite* frame = MakeSprite("Frame", {200, -400}, {500, 900}, gui::SpriteType::Sliced);
  const engine::Color tints[] = {
      {0xF4 / 255.0f, 0xE3 / 255.0f, 0xC1 / 255.0f, 1},  // a warm cast, opaque
      {1, 1, 1, 0.5f},                                   // a fade held half way
      {0.2f, 0.8f, 0.6f, 0.7f},                          // both
  };
  for (const engine::Color& tint : tints) {
    SCOPED_TRACE(testing::Message() << "tint " << tint.r << " " << tint.g << " " << tint.b << " " << tint.a);
    disc->SetColor(tint);
    frame->SetColor(tint);
    size_t before = Baked();
    render::PixelImage modulated = Draw();  // a new colour: not steady yet
    EXPECT_EQ(Baked(), before);
    for (int i = 1; i < gui::TintMemory::kSteadyDraws; ++i) Draw();
    render::PixelImage baked = Draw();
    EXPECT_EQ(Baked(), before + 2);  // one copy per sprite raster

    ASSERT_EQ(baked.Pixels().size(), modulated.Pixels().size());
    int worst = 0, tinted = 0;
    uint32_t backgroundPixel = modulated.Pixel(0, 0);
    for (size_t i = 0; i < baked.Pixels().size(); ++i) {
      worst = std::max(worst, ChannelDifference(baked.Pixels()[i], modulated.Pixels()[i]));
      tinted += modulated.Pixels()[i] != backgroundPixel ? 1 : 0;
    }
    EXPECT_LE(worst, 2);
    EXPECT_GT(tinted, 8000);  // the sprites are there to compare
  }
}

TEST_F(SpriteTintTest, ATweeningTintDoesNotFillTheCache) {
  gui::Sprite* disc = MakeSprite("Disc", {0, 0}, {300, 300}, gui::SpriteType::Simple);
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      harness.Step();
      Draw();
    }
  };

  // A pulse changes the colour every frame: nothing is baked.
  gui::ColorTween* pulse = gui::ColorTween::Begin(*disc->gameObject(), 0.5f, {0.2f, 0.4f, 1, 0.6f});
  pulse->SetStyle(gui::TweenStyle::PingPong);
  frames(120);
  EXPECT_EQ(Baked(), 0u);
  EXPECT_EQ(window->GetCanvas().TintCacheStats().misses, 0);

  // A slow fade holds each shade long enough to bake it, but only a few copies are kept.
  disc->SetColor({1, 1, 1, 1});
  gui::ColorTween::Begin(*disc->gameObject(), 20, {0.9f, 0.9f, 0.9f, 1})->SetStyle(gui::TweenStyle::Once);
  frames(600);
  EXPECT_GT(window->GetCanvas().TintCacheStats().misses, static_cast<int64_t>(render::Canvas::kTintsPerTexture));
  EXPECT_LE(Baked(), render::Canvas::kTintsPerTexture);
}

}  // namespace

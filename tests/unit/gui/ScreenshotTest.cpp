// A small scene drawn offscreen and saved as a PNG: the frame is not blank, its sprites are
// where the layout puts them (simple, sliced, half-filled), its label is drawn, the letterbox
// bars frame the screen, and a second frame is served from the caches.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Sprite.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "unit/gui/GuiFixture.h"

namespace {

// Draws small GUI scenes into headless windows and checks single pixels, colour counts and cache
// counters. The fixture tests build widgets under one shared panel, then pass each frame through a
// PNG file on disk before reading it, so saving and loading are covered as well. The texture test
// builds its own engine over a temporary assets folder and reads the canvas directly. Positions
// are in UI units with y upwards and are converted to window pixels before sampling.
constexpr engine::Color kBackground{0.1f, 0.1f, 0.1f, 1};
// The same grey as packed alpha, red, green, blue bytes: 0.1 × 255 = 25.5, which rounds to 26, or
// 0x1A. The two constants must change together.
constexpr uint32_t kBackgroundPixel = 0xFF1A1A1A;

class ScreenshotTest : public guitest::GuiTest {
 protected:
  std::unique_ptr<render::Window> Open(int width, int height) {
    return render::Window::Open({.width = width, .height = height, .headless = true});
  }
  gui::Sprite* MakeSprite(const char* sprite, engine::Vec2 position, engine::Vec2 size) {
    auto* s = MakeWidget<gui::Sprite>(sprite, panel, 1, position, size);
    s->SetAtlas("TestAtlas");
    s->SetSpriteName(sprite);
    return s;
  }
  // Each call overwrites the same frame.png. The checks are EXPECT because ASSERT cannot be used
  // in a function that returns a value; a failed load therefore yields a 0 × 0 image, which a
  // caller's size check can catch.
  render::PixelImage Shoot(render::Window& window) {
    gui::Root::DrawFrame(window, kBackground);
    std::filesystem::path file = folder.path() / "frame.png";
    EXPECT_TRUE(window.SaveScreenshot(file));
    std::optional<render::PixelImage> image = render::PixelImage::Load(file);
    EXPECT_TRUE(image);
    return image ? std::move(*image) : render::PixelImage(0, 0, {});
  }
  // Pixels inside a UI rectangle (centre, size) whose colour passes the test.
  template <class Test>
  int Count(const render::PixelImage& image, engine::Vec2 center, engine::Vec2 size, Test test) {
    // Adding half the height gives the top edge, since y grows upwards in units but downwards in
    // pixels. The loops leave out the right and bottom edges. On a 540 × 960 window, 800 × 140
    // units at the centre become 400 × 70 pixels.
    engine::Vec2 a = Pixel({center.x - size.x / 2, center.y + size.y / 2});
    engine::Vec2 b = Pixel({center.x + size.x / 2, center.y - size.y / 2});
    int count = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) count += test(image.Pixel(x, y)) ? 1 : 0;
    return count;
  }
  uint32_t At(const render::PixelImage& image, engine::Vec2 units) {
    engine::Vec2 p = Pixel(units);
    return image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  testsupport::TempDir folder;
  engine::GameObject* panel = MakePanel("Panel", 0, 0)->gameObject();
};

TEST_F(ScreenshotTest, TheFrameShowsTheScenesSpritesAndLabel) {
  auto window = Open(540, 960);
  MakeSprite("Block", {-300, 600}, {200, 200});
  gui::Sprite* frame = MakeSprite("Frame", {200, 600}, {400, 200});
  frame->SetType(gui::SpriteType::Sliced);
  // Spans x -200 to 200, so a fill of 0.5 ends at x 0: the sample at -100 lies in the shown part,
  // the one at 100 in the hidden part.
  gui::Sprite* bar = MakeSprite("Marker", {0, -500}, {400, 200});
  bar->SetType(gui::SpriteType::Filled);
  bar->SetFillAmount(0.5f);
  auto* title = MakeWidget<gui::Label>("_TitleLabel", panel, 2, {0, 0}, {800, 140});
  title->SetText("Idle [FF0000]Trainer[-]");
  title->SetFontSize(100);
  title->SetEffectStyle(gui::LabelEffect::Outline);

  render::PixelImage image = Shoot(*window);
  ASSERT_EQ(image.Width(), 540);
  ASSERT_EQ(image.Height(), 960);
  std::set<uint32_t> colours(image.Pixels().begin(), image.Pixels().end());
  // The background, the block, the frame's two colours and the bar's red make five, so the scene
  // needs something more, such as the label, to pass.
  EXPECT_GT(colours.size(), 5u) << "not a blank frame";

  EXPECT_EQ(At(image, {-300, 600}), 0xFF2050E0u);
  // The block spans y 500 to 700, so this point is 50 units above it.
  EXPECT_EQ(At(image, {-300, 750}), kBackgroundPixel);
  // Sliced: the 16-unit frame keeps its width on a 400-unit-wide sprite; the centre stretches.
  EXPECT_EQ(At(image, {200 - 200 + 8, 600}), 0xFFFFD000u);
  // The frame's left edge is at x 0: 8 is inside the 16-unit border, 40 is already past it.
  EXPECT_EQ(At(image, {200 - 200 + 40, 600}), 0xFF108010u);
  EXPECT_EQ(At(image, {200, 600}), 0xFF108010u);
  // Filled halfway from the left: the red half shows, the green half does not.
  EXPECT_EQ(At(image, {-100, -500}), 0xFFFF0000u);
  EXPECT_EQ(At(image, {100, -500}), kBackgroundPixel);

  // The masks ignore alpha and want exact colours, so blended glyph edges do not count. Black can
  // only be the outline here, as the background is 0x1A grey.
  auto white = [](uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF; };
  auto red = [](uint32_t p) { return (p & 0xFFFFFF) == 0xFF0000; };
  auto black = [](uint32_t p) { return (p & 0xFFFFFF) == 0; };
  EXPECT_GT(Count(image, {0, 0}, {800, 140}, white), 100) << "the label's white text";
  EXPECT_GT(Count(image, {0, 0}, {800, 140}, red), 100) << "its red markup";
  EXPECT_GT(Count(image, {0, 0}, {800, 140}, black), 100) << "its outline";
  // This area spans y 100 to 300, and the label's box ends at 70.
  EXPECT_EQ(Count(image, {0, 200}, {800, 200}, white), 0) << "nothing above the label";
}

TEST_F(ScreenshotTest, AWiderWindowLetterboxesTheScreenAndASecondFrameComesFromTheCaches) {
  auto window = Open(740, 960);  // the 540-pixel screen in the middle, 100-pixel bars
  MakeSprite("Block", {0, 0}, {1080, 1920});
  auto* label = MakeWidget<gui::Label>("_CoinNumLabel", panel, 2, {0, 0}, {600, 100});
  label->SetText("1.25K");

  render::PixelImage first = Shoot(*window);
  // The bars cover x 0 to 99 and 640 to 739 and are pure black, not the background grey. The next
  // two points lie 10 pixels inside the screen's opposite corners, which the full-size block must
  // reach.
  EXPECT_EQ(first.Pixel(50, 480), 0xFF000000u);
  EXPECT_EQ(first.Pixel(690, 480), 0xFF000000u);
  EXPECT_EQ(first.Pixel(110, 10), 0xFF2050E0u);
  EXPECT_EQ(first.Pixel(630, 950), 0xFF2050E0u);

  // Copies of the counters taken after the first frame; unchanged misses then show that the second
  // frame added nothing new to either cache.
  render::CacheStats text = window->GetCanvas().TextCacheStats();
  render::CacheStats rasters = window->GetCanvas().RasterCacheStats();
  render::PixelImage second = Shoot(*window);
  EXPECT_EQ(second.Pixels(), first.Pixels());
  EXPECT_EQ(window->GetCanvas().TextCacheStats().misses, text.misses);
  EXPECT_GT(window->GetCanvas().TextCacheStats().hits, text.hits);
  EXPECT_EQ(window->GetCanvas().RasterCacheStats().misses, rasters.misses);
}

// Textures come from the assets' Textures folder: SVG images rasterised at the size shown,
// bitmaps stretched over the widget.
TEST(ImageScreenshotTest, TexturesAreDrawnOverTheirWidgets) {
  testsupport::TempDir assets;
  std::filesystem::create_directories(assets.path() / "Textures");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // engine starts.
  std::ofstream(assets.path() / "Textures" / "Stripe.svg")
      << R"(<svg viewBox="0 0 2 1"><rect width="1" height="1" fill="#FF0000"/><rect x="1" width="1" height="1" fill="#00FF00"/></svg>)";
  ASSERT_TRUE(render::PixelImage(2, 2, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF})
                  .SavePng(assets.path() / "Textures" / "Dot.png"));
  engine::EngineSettings settings;
  // The path must be set before the harness is built from these settings. The folder is declared
  // first, so it outlives the harness.
  settings.app.assetsPath = assets.path();
  testsupport::EngineHarness harness(settings);
  auto window = render::Window::Open({.width = 540, .height = 960, .headless = true});

  engine::GameObject* rootObject = engine::GameObject::Create("UIRoot");
  gui::Root* root = rootObject->AddComponent<gui::Root>();
  auto image = [&](const char* texture, engine::Vec2 position, int width, int height) {
    engine::GameObject* object = engine::GameObject::Create(texture, rootObject);
    object->SetLocalPosition({position.x, position.y, 0});
    auto* widget = object->AddComponent<gui::Image>();
    widget->SetTexture(texture);
    widget->SetDimensions(width, height);
  };
  image("Textures/Stripe", {-200, 0}, 400, 200);
  image("Textures/Dot", {300, 0}, 100, 100);

  gui::Root::DrawFrame(*window, kBackground);
  render::PixelImage frame = window->GetCanvas().ReadPixels();
  auto at = [&](engine::Vec2 units) {
    engine::Vec2 p = root->viewport().ToPixels(units);
    return frame.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_EQ(at({-350, 0}), 0xFFFF0000u);
  // The stripe spans x -400 to 0 and y -100 to 100; a point near its top right shows that the
  // image fills the whole widget.
  EXPECT_EQ(at({-50, 90}), 0xFF00FF00u);
  EXPECT_EQ(at({300, 0}), 0xFF0000FFu);
  // The dot's widget ends at y 50, so 80 is outside it.
  EXPECT_EQ(at({300, 80}), kBackgroundPixel);
}

}  // namespace

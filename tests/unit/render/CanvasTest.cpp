// The canvas on an offscreen window: sprites are rasterised at exactly the size asked for
// (stretched, not letterboxed), cached per size, and texts are rendered once per text, font and size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/render/Atlas.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"

namespace {

using render::RasterMatch;

// Opens a 200 by 100 offscreen window on the fixture assets and inspects its canvas in two ways:
// by reading pixels back after drawing, and by comparing texture handles and cache counters. The
// harness is declared before the window, so it is built first and destroyed last, and the engine
// is there for the window's whole life.
class CanvasTest : public ::testing::Test {
 protected:
  static engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.app.assetsPath = std::string(IT_TEST_FIXTURES_DIR) + "/assets";
    return settings;
  }
  CanvasTest() : harness(Settings()), window(render::Window::Open({.width = 200, .height = 100, .headless = true})) {}

  const render::AtlasSprite& Sprite(const char* name) { return *render::Atlas::Find("TestAtlas")->FindSprite(name); }
  render::Canvas& canvas() { return window->GetCanvas(); }

  testsupport::EngineHarness harness;
  std::unique_ptr<render::Window> window;
};

TEST_F(CanvasTest, AHeadlessWindowDrawsWithTheSoftwareRenderer) {
  EXPECT_TRUE(window->IsHeadless());
  EXPECT_EQ(window->RendererName(), "software");
  EXPECT_EQ(canvas().Width(), 200);
  EXPECT_EQ(canvas().Height(), 100);
  EXPECT_TRUE(window->PollEvents().empty());
}

TEST_F(CanvasTest, SpritesAreRasterisedStretchedToTheSizeAskedAndCachedPerSize) {
  // Marker: left half red, right half green, 40 × 20 at its own size.
  render::TextureView wide = canvas().SpriteTexture(Sprite("Marker"), 160, 30, RasterMatch::Exact);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide.width, 160);
  EXPECT_EQ(wide.height, 30);

  window->BeginFrame({0, 0, 0, 1});
  // The target covers x from 20 to 179 and y from 10 to 39, so its middle is at x = 100, between
  // the samples at 95 and 105. If the 2:1 sprite kept its shape it would be only 60 wide, from 70
  // to 129, and the samples at 25 and 175 would miss it. The pixel at (10, 5) lies outside and
  // keeps the clear colour.
  canvas().DrawTexture(wide, {0, 0, 160, 30}, {20, 10, 160, 30}, {1, 1, 1, 1});
  render::PixelImage frame = canvas().ReadPixels();
  EXPECT_EQ(frame.Pixel(25, 25), 0xFFFF0000u);   // the image's left edge at the target's left
  EXPECT_EQ(frame.Pixel(95, 25), 0xFFFF0000u);   // red up to the middle ...
  EXPECT_EQ(frame.Pixel(105, 25), 0xFF00FF00u);  // ... green after it
  EXPECT_EQ(frame.Pixel(175, 38), 0xFF00FF00u);  // and to the far corner
  EXPECT_EQ(frame.Pixel(10, 5), 0xFF000000u);

  // Taken before the repeats: the same size and the Nearest request for 161 by 31 must leave it
  // unchanged, and only the Exact request for 161 by 31 adds one.
  int64_t misses = canvas().RasterCacheStats().misses;
  EXPECT_EQ(canvas().SpriteTexture(Sprite("Marker"), 160, 30, RasterMatch::Exact).texture, wide.texture);
  render::TextureView near = canvas().SpriteTexture(Sprite("Marker"), 161, 31, RasterMatch::Nearest);
  EXPECT_EQ(near.texture, wide.texture) << "an animating size reuses the nearest raster";
  EXPECT_EQ(canvas().RasterCacheStats().misses, misses);
  render::TextureView exact = canvas().SpriteTexture(Sprite("Marker"), 161, 31, RasterMatch::Exact);
  EXPECT_EQ(exact.width, 161);
  EXPECT_EQ(canvas().RasterCacheStats().misses, misses + 1);
}

TEST_F(CanvasTest, TextIsRenderedOncePerTextFontAndSize) {
  render::TextureView hello = canvas().TextTexture("Hello", "", 24);
  ASSERT_TRUE(hello);
  EXPECT_GT(hello.width, 24);
  EXPECT_EQ(canvas().TextTexture("Hello", "", 24).texture, hello.texture);
  render::TextureView bigger = canvas().TextTexture("Hello", "", 48);
  EXPECT_GT(bigger.width, hello.width);
  render::TextureView outlined = canvas().TextTexture("Hello", "", 24, 2);
  EXPECT_EQ(outlined.width, hello.width + 4) << "the outline variant grows by the outline on each side";
  // Four requests so far: size 24 is new, its repeat is the hit, and size 48 and the outlined
  // variant are new again. The empty text comes after this snapshot and is not counted in it.
  render::CacheStats stats = canvas().TextCacheStats();
  EXPECT_EQ(stats.misses, 3);
  EXPECT_EQ(stats.hits, 1);
  EXPECT_FALSE(canvas().TextTexture("", "", 24));
}

TEST_F(CanvasTest, MissingTexturesAreReportedAndDrawNothing) {
  engine::LogCapture log;
  EXPECT_FALSE(canvas().ImageTexture("Textures/NoSuchImage", 10, 10, RasterMatch::Exact));
  EXPECT_TRUE(log.Contains("Textures/NoSuchImage"));
  // The second request fails like the first but must not log again, or a missing image would fill
  // the log on each frame.
  EXPECT_FALSE(canvas().ImageTexture("Textures/NoSuchImage", 10, 10, RasterMatch::Exact));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "reported once";
}

}  // namespace

namespace {

int LargestDifference(const render::PixelImage& a, const render::PixelImage& b) {
  int most = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>(a.Pixel(x, y) >> shift & 0xFF) -
                                       static_cast<int>(b.Pixel(x, y) >> shift & 0xFF)));
  return most;
}

// A recorded frame draws stretched parts of a texture from copies stretched once and opaque
// ones without blending: the picture must stay the one drawing them directly gives (within the
// rounding of the renderer's blending), and the copies must count in the caches' size.
TEST_F(CanvasTest, ARecordedFrameDrawsStretchedAndOpaqueTexturesAsDrawnDirectly) {
  render::TextureView marker = canvas().SpriteTexture(Sprite("Marker"), 40, 20, RasterMatch::Exact);
  ASSERT_TRUE(marker);
  struct Blit {
    render::RectF source, target;
    engine::Color tint;
  };
  const Blit blits[] = {
      {{0, 0, 40, 20}, {10, 10, 120, 50}, {1, 1, 1, 1}},           // the whole, stretched
      {{15, 0, 10, 20}, {100, 30, 90, 60}, {1, 0.5f, 1, 0.6f}},    // a part across the middle, tinted, translucent
      {{0, 0, 20, 20}, {140, 5, 50, 25}, {1, 1, 1, 1}},            // the red half
      {{0, 0, 40, 20}, {5, 70, 40, 20}, {1, 1, 1, 1}},             // at its own size
      {{0, 0, 40, 20}, {50.5f, 60.25f, 61.5f, 30}, {1, 1, 1, 1}},  // not on whole pixels: stretched as it is
  };
  auto draw = [&](bool recorded) {
    window->BeginFrame({0.2f, 0.3f, 0.4f, 1});
    if (recorded) canvas().BeginRecording();
    for (const Blit& b : blits) canvas().DrawTexture(marker, b.source, b.target, b.tint);
    if (recorded) canvas().EndRecording();
    return canvas().ReadPixels();
  };
  int64_t bytesBefore = canvas().CacheBytes();
  render::PixelImage direct = draw(false);
  render::PixelImage recorded = draw(true);
  EXPECT_LE(LargestDifference(direct, recorded), 2);
  EXPECT_GE(canvas().CacheBytes(), bytesBefore + (120 * 50 + 90 * 60 + 50 * 25) * 4) << "three stretched copies kept";
}

// A recorded copy that fades is drawn from a copy with its tint baked in: the picture must stay
// the one drawing it tinted gives (within the rounding of the renderer's two blenders), for
// faint, half and nearly full alphas, over a texture whose own alpha varies too. Only a few are
// kept per texture, and none is made for a sliver of a texture shown.
TEST_F(CanvasTest, ARecordedFrameDrawsFadingCopiesAsDrawnDirectly) {
  auto bands = [&] {
    for (int i = 0; i < 8; ++i) canvas().FillRect({i * 8.0f, 0, 8, 30}, {1, 0.85f - i * 0.1f, 0.35f, (i + 1) / 8.0f});
  };
  window->BeginFrame({0, 0, 0, 1});
  render::TextureView art = canvas().ArtTexture(11, 64, 30, bands);
  ASSERT_TRUE(art);
  const engine::Color tints[] = {
      {1, 1, 1, 1 / 255.0f}, {1, 1, 1, 0.31f}, {1, 0.85f, 0.35f, 0.6f}, {0.5f, 1, 0.2f, 254 / 255.0f}};
  auto draw = [&](bool recorded, float sliver) {
    window->BeginFrame({0.2f, 0.3f, 0.4f, 1});
    if (recorded) canvas().BeginRecording();
    canvas().FillRect({0, 50, 200, 50}, {0.9f, 0.9f, 0.9f, 1});
    for (int i = 0; i < 4; ++i) {
      if (sliver > 0) canvas().SetClip({i * 48, 40, static_cast<int>(sliver), 30});
      canvas().DrawTexture(art, {0, 0, 64, 30}, {i * 48.0f, 40, 64, 30}, tints[i]);
    }
    canvas().ResetClip();
    if (recorded) canvas().EndRecording();
    return canvas().ReadPixels();
  };
  render::PixelImage direct = draw(false, 0);
  int64_t bytesBefore = canvas().CacheBytes();
  constexpr int64_t kCopyBytes = 64 * 30 * 4;
  EXPECT_LE(LargestDifference(direct, draw(true, 0)), 2);
  EXPECT_EQ(canvas().CacheBytes(), bytesBefore + static_cast<int64_t>(render::Canvas::kFadedPerTexture) * kCopyBytes)
      << "a baked copy per fading tint, up to the limit (the one past it drawn tinted)";
  EXPECT_LE(LargestDifference(direct, draw(true, 0)), 2);
  EXPECT_EQ(canvas().TintCacheStats().misses, 0) << "fades are not the tints that hold";

  art = canvas().ArtTexture(12, 64, 30, bands);  // the same art, another texture: no copy baked yet
  render::PixelImage directSliver = draw(false, 4);
  int64_t bytesSliver = canvas().CacheBytes();
  EXPECT_EQ(LargestDifference(directSliver, draw(true, 4)), 0);
  EXPECT_EQ(canvas().CacheBytes(), bytesSliver) << "a sliver shown is drawn tinted";
}

}  // namespace

namespace {

// Still art is drawn once per look and size, into its own texture, not into the frame.
TEST_F(CanvasTest, StillArtIsDrawnOncePerKeyAndSizeIntoItsOwnTexture) {
  int draws = 0;
  auto art = [&](uint64_t key, int width, int height) {
    return canvas().ArtTexture(key, width, height, [&] {
      ++draws;
      canvas().FillRect({0, 0, 10, 10}, {1, 0, 0, 1});
    });
  };
  window->BeginFrame({0, 0, 0, 1});
  canvas().BeginRecording();
  render::TextureView first = art(7, 40, 20);
  ASSERT_TRUE(first);
  EXPECT_EQ(art(7, 40, 20).texture, first.texture);
  EXPECT_EQ(draws, 1);
  art(7, 60, 20);
  art(8, 60, 20);
  EXPECT_EQ(draws, 3) << "another size, another key";
  canvas().EndRecording();
  EXPECT_EQ(canvas().ReadPixels().Pixel(5, 5), 0xFF000000u) << "the art's fill went to its texture";
}

}  // namespace

// Untextured triangles drawn without indices, the same in two partially redrawn frames: the
// second frame finds nothing changed (comparing their empty index lists must not touch a null pointer).
TEST_F(CanvasTest, TrianglesWithoutIndicesDrawnAgainUnchangedDrawNothing) {
  const render::Vertex triangle[] = {{.x = 10, .y = 10}, {.x = 60, .y = 10}, {.x = 10, .y = 60}};
  canvas().SetPartialRedraw(true, false);
  bool drawn[2] = {};
  for (bool& frame : drawn) {
    window->BeginFrame({0.2f, 0.3f, 0.4f, 1});
    canvas().BeginRecording();
    canvas().DrawTriangles({}, triangle, {});
    frame = canvas().EndRecording().drawn;
  }
  EXPECT_TRUE(drawn[0]);
  EXPECT_FALSE(drawn[1]);
}

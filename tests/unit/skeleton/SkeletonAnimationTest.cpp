// The skeleton widget in a running engine, drawn offscreen: its file found by resource path,
// its animation advanced in game time at its time scale, its slots drawn back to front where
// the bones put them (rotated quads included), and a missing sprite logged once and skipped.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/gui/GuiComponents.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "support/EngineFixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kBackground = 0xFF000000;

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

std::string Square(const char* colour) {
  return std::string(
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill=")") +
         colour + R"("/></svg>)";
}

// Assets of its own: two solid squares and a figure whose "arm" bone lies along x. Slots
// "back" (red) and "front" (blue) cover the same 100 × 100 square at the origin; "bar" is a
// 200 × 20 strip along the arm; "ghost" names a sprite the atlas lacks.
engine::EngineSettings Settings(const testsupport::TempDir& assets) {
  WriteFile(assets.path() / "Atlas/Parts/Red.svg", Square("#FF0000"));
  WriteFile(assets.path() / "Atlas/Parts/Blue.svg", Square("#0000FF"));
  WriteFile(assets.path() / "Animation/Figure.skel.json", R"({
    "atlas": "Parts",
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 300, "length": 200}],
    "slots": [
      {"name": "back", "bone": "root", "sprite": "Red"},
      {"name": "ghost", "bone": "root", "sprite": "Missing"},
      {"name": "front", "bone": "root", "sprite": "Blue"},
      {"name": "bar", "bone": "arm", "sprite": "Red", "x": 100, "width": 200, "height": 20}
    ],
    "animations": {"raise": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}}
  })");
  WriteFile(assets.path() / "Animation/Figure.json", R"({"name": "Figure", "components": [{"type": "SkeletonAnimation",
    "fields": {"skeletonData": "Animation/Figure", "animationName": "raise", "timeScale": 2}}]})");
  engine::EngineSettings settings;
  settings.app.assetsPath = assets.path();
  return settings;
}

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  SkeletonAnimationTest() : harness(Settings(assets)) {
    gui::RegisterGuiComponents();
    skeleton::RegisterSkeletonComponents();
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    root->AddComponent<gui::Root>();
    panel = engine::GameObject::Create("Panel", root);
    panel->AddComponent<gui::Panel>();
  }
  void TearDown() override { harness.engine.reset(); }

  skeleton::SkeletonAnimation* Figure() {
    auto figure = engine::Resources::LoadFromCurrent<engine::Template>("Animation/Figure");
    EXPECT_TRUE(figure);
    return engine::Instantiate(*figure, panel)->GetComponent<skeleton::SkeletonAnimation>();
  }
  // A 1080 × 1920 frame: one pixel per UI unit, the origin at (540, 960), y down.
  render::PixelImage Draw() {
    auto window = render::Window::Open({.width = 1080, .height = 1920, .headless = true});
    gui::Root::DrawFrame(*window, {0, 0, 0, 1});
    return window->GetCanvas().ReadPixels();
  }
  static uint32_t At(const render::PixelImage& image, int x, int y) { return image.Pixel(540 + x, 960 - y); }

  testsupport::TempDir assets;
  testsupport::EngineHarness harness;
  engine::GameObject* panel = nullptr;
};

TEST_F(SkeletonAnimationTest, ATemplatePlaysItsAnimationInGameTimeAtItsTimeScale) {
  skeleton::SkeletonAnimation* figure = Figure();
  ASSERT_TRUE(figure && figure->GetSkeleton());
  harness.Step(0.125);
  EXPECT_NEAR(figure->GetAnimationState()->AnimationTime(), 0.25f, 1e-4f);
  figure->SetTimeScale(0.5f);
  harness.Step(0.5);
  EXPECT_NEAR(figure->GetAnimationState()->AnimationTime(), 0.5f, 1e-4f);
  int arm = figure->GetSkeleton()->Data().FindBone("arm");
  EXPECT_NEAR(figure->GetSkeleton()->Pose(arm).rotation, 45, 1e-3f);
}

TEST_F(SkeletonAnimationTest, SlotsDrawBackToFrontAlongTheirBones) {
  engine::LogCapture log;
  skeleton::SkeletonAnimation* figure = Figure();
  ASSERT_TRUE(figure);
  figure->SetAnimation("raise");  // at its start: the arm lies along x

  render::PixelImage image = Draw();
  EXPECT_EQ(At(image, 0, 0), kBlue) << "the later slot covers the earlier";
  EXPECT_EQ(At(image, 49, 0), kBlue);
  EXPECT_EQ(At(image, 60, 0), kBackground);
  EXPECT_EQ(At(image, 400, 0), kRed) << "the bar along the arm";
  EXPECT_EQ(At(image, 400, 30), kBackground);

  figure->GetSkeleton()->SetDrawOrder({2, 1, 0, 3});
  figure->SetAnimation("raise", false);
  figure->GetAnimationState()->SetTime(1);  // the end of a single pass: the arm turned up
  figure->Advance(0);
  image = Draw();
  EXPECT_EQ(At(image, 0, 0), kRed) << "reordered: red in front";
  EXPECT_EQ(At(image, 400, 0), kBackground);
  EXPECT_EQ(At(image, 300, 100), kRed) << "the bar turned with its bone";
  EXPECT_EQ(At(image, 300, 190), kRed);
  EXPECT_EQ(At(image, 330, 100), kBackground);

  Draw();
  int missing = 0;
  for (const engine::LogRecord& record : log.Records())
    missing += record.text.find("Missing") != std::string::npos ? 1 : 0;
  EXPECT_EQ(missing, 1) << "a missing sprite is reported once, however often the figure draws";
}

TEST_F(SkeletonAnimationTest, AMissingOrBrokenFileShowsNothingAndSaysWhy) {
  WriteFile(assets.path() / "Animation/Broken.skel.json", R"({"bones": [{"name": "a", "parent": "nobody"}]})");
  engine::LogCapture log;
  auto* widget = engine::GameObject::Create("Figure", panel)->AddComponent<skeleton::SkeletonAnimation>();
  widget->SetSkeletonDataPath("Animation/Nowhere");
  EXPECT_FALSE(widget->GetSkeleton());
  EXPECT_TRUE(log.Contains("Animation/Nowhere"));
  widget->SetSkeletonDataPath("Animation/Broken");
  EXPECT_FALSE(widget->GetSkeleton());
  EXPECT_TRUE(log.Contains("not an earlier bone"));
  harness.Step();
  EXPECT_EQ(At(Draw(), 0, 0), kBackground);
}

}  // namespace

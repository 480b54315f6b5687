// The shipped trainer figures, drawn offscreen for a person to look at ($IT_SCREENSHOT_DIR, or
// the temporary data folder): every stage of both builds in a grid, one stage standing on its
// background, and two moments of the exercise loop. The checks are the ones a glance makes:
// each figure draws, stands on its feet, grows from stage to stage, and moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/gui/GuiComponents.h"
#include "platform/gui/Label.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"
#include "platform/gui/Sprite.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "support/EngineFixture.h"

namespace {

// Builds small scenes of trainer figures, captions and stage art under one panel, draws them into
// headless windows, and checks the pixels read back as well as the files saved. Place and Caption
// fill the panel, Step lets the engine run, and Shoot then draws, saves and returns the frame. The
// tests compare ink widths between stages, compare whole frames between animation times, or look
// up sprites by name and expect no logged errors.
constexpr int kStages = 15;

class FigureLookTest : public testsupport::EngineTest {
 protected:
  // The component types are registered before a template that names them is instantiated. What the
  // tests draw hangs under the panel, which in turn needs the root above it.
  FigureLookTest() {
    gui::RegisterGuiComponents();
    skeleton::RegisterSkeletonComponents();
    rootObject = engine::GameObject::Create("UIRoot");
    rootObject->AddComponent<gui::Root>();
    panel = engine::GameObject::Create("Panel", rootObject);
    panel->AddComponent<gui::Panel>();
  }

  std::filesystem::path ScreenshotDir() const {
    // A variable that is set wins even when it is empty; the path is then relative to the working
    // directory.
    if (const char* dir = std::getenv("IT_SCREENSHOT_DIR")) return dir;
    return harness.dataDir.path();
  }
  // The figure's template copied under the panel, feet at `feet`, scaled.
  skeleton::SkeletonAnimation* Place(const std::string& name, engine::Vec2 feet, float scale) {
    auto figure = engine::Resources::LoadFromCurrent<engine::Template>("Animation/" + name);
    EXPECT_TRUE(figure) << name;
    if (!figure) return nullptr;
    engine::GameObject* object = engine::Instantiate(*figure, panel);
    object->SetLocalPosition({feet.x, feet.y, 0});
    object->SetLocalScale({scale, scale, 1});
    auto* animation = object->GetComponent<skeleton::SkeletonAnimation>();
    // Only a missing template returns early. A missing component or skeleton records a failure but
    // the pointer is still returned, possibly null, so a caller that uses it must check it first.
    EXPECT_TRUE(animation && animation->GetSkeleton()) << name;
    return animation;
  }
  void Caption(const std::string& text, engine::Vec2 at) {
    engine::GameObject* object = engine::GameObject::Create("Caption", panel);
    object->SetLocalPosition({at.x, at.y, 0});
    auto* label = object->AddComponent<gui::Label>();
    // A width of 200 fits inside the 216-unit column pitch of the grid, so neighbouring captions
    // do not overlap.
    label->SetDimensions(200, 40);
    label->SetFontSize(28);
    label->SetColor({0.17f, 0.18f, 0.26f, 1});
    label->SetText(text);
  }
  render::PixelImage Shoot(const std::string& file, int width = 1080, int height = 1920) {
    auto window = render::Window::Open({.width = width, .height = height, .headless = true});
    EXPECT_TRUE(window);
    // ASSERT macros need a void function, so a failed open is recorded and an empty 0 × 0 image
    // returned. Callers must check the size before reading single pixels.
    if (!window) return render::PixelImage(0, 0, {});
    gui::Root::DrawFrame(*window, {1.0f, 0.97f, 0.91f, 1});
    EXPECT_TRUE(window->SaveScreenshot(ScreenshotDir() / file));
    return window->GetCanvas().ReadPixels();
  }
  // The x extent of the pixels that differ from the background in a band of rows (pixels).
  static int InkWidth(const render::PixelImage& image, int x0, int x1, int y0, int y1) {
    // The top left pixel of the band stands for the background, so that corner has to be free of
    // ink.
    uint32_t background = image.Pixel(x0, y0);
    int left = x1, right = x0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (image.Pixel(x, y) != background) left = std::min(left, x), right = std::max(right, x);
    // Without ink the bounds stay crossed and the width is 0. Ink from column 40 to column 90
    // gives 50, the distance between the outermost columns rather than their count.
    return right >= left ? right - left : 0;
  }

  engine::GameObject* rootObject = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(FigureLookTest, EveryStageOfBothBuildsDrawsAndGrowsFromStageToStage) {
  engine::LogCapture log;
  for (const char* build : {"Skinny", "Candy"}) {
    // Clears the previous build's figures and captions so that each sheet shows one build. On the
    // first pass the panel is still empty.
    for (engine::GameObject* child : panel->Children()) engine::Object::Destroy(child);
    Step();
    for (int n = 1; n <= kStages; ++n) {
      // Five stages to a row. Stage 8 gets column 2 and row 1, so its feet are at x = -432 + 432 =
      // 0 and y = 420 - 620 = -200.
      int column = (n - 1) % 5, row = (n - 1) / 5;
      engine::Vec2 feet{-432.0f + 216.0f * static_cast<float>(column), 420.0f - 620.0f * static_cast<float>(row)};
      Place(std::string(build) + "_" + std::to_string(n), feet, 0.5f);
      Caption(std::to_string(n), {feet.x, feet.y - 30});
    }
    Step();
    render::PixelImage image = Shoot(std::string("figures_") + build + ".png");
    ASSERT_EQ(image.Width(), 1080);
    // Shoulders and arms at shoulder height: broader every few stages, and stage 15 far
    // broader than stage 1.
    auto chestWidth = [&](int n) {
      int column = (n - 1) % 5, row = (n - 1) / 5;
      // Turns the grid position into pixels, with the origin at (540, 960) and y pointing down.
      // For stage 8 the centre is 108 + 432 = 540 and the feet are at 960 + 200 = 1160, so rows
      // 935 to 944 are scanned. The half width of 107 keeps the scan inside the stage's own
      // 216-pixel column. These numbers must change together with the placement above.
      int cx = 108 + 216 * column;
      int feetY = 960 - (420 - 620 * row);
      return InkWidth(image, cx - 107, cx + 107, feetY - 225, feetY - 215);
    };
    EXPECT_GT(chestWidth(15), chestWidth(1) * 3 / 2) << build;
    // Each last stage of a row is compared with the first of the same row: 5 with 1, 10 with 6, 15
    // with 11.
    for (int n : {5, 10, 15}) EXPECT_GT(chestWidth(n), chestWidth(n - 4)) << build << " stage " << n;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(FigureLookTest, AStageStandsOnItsBackgroundAndItsLoopMoves) {
  engine::GameObject* bg = engine::GameObject::Create("Background", panel);
  auto* sprite = bg->AddComponent<gui::Sprite>();
  sprite->SetAtlas("Backgrounds");
  sprite->SetSpriteName("bg_gym");
  sprite->SetDimensions(1080, 1200);
  sprite->SetDepth(-1);
  skeleton::SkeletonAnimation* figure = Place("Skinny_8", {0, -450}, 1.0f);
  ASSERT_TRUE(figure);
  Step();
  // Discards whatever time Step has played. Advancing by 0 then poses the skeleton at the chosen
  // time without moving it on.
  figure->GetAnimationState()->SetTime(0);
  figure->Advance(0);
  render::PixelImage down = Shoot("figure_on_background.png");

  figure->GetAnimationState()->SetTime(0.5f);
  figure->Advance(0);
  render::PixelImage up = Shoot("figure_loop_top.png");
  EXPECT_NE(down.Pixels(), up.Pixels()) << "the curl moves the arms";

  figure->GetAnimationState()->SetTime(1.0f);
  figure->Advance(0);
  EXPECT_EQ(Shoot("figure_loop_end.png").Pixels(), down.Pixels()) << "the loop ends where it began";
}

// Every stage background the trainer table names exists, and so does every portrait; the sheet
// shows them all at a third of their size.
TEST_F(FigureLookTest, TheStageArtCoversEveryBackgroundOfTheTrainerTable) {
  auto table = engine::Resources::LoadFromCurrent<engine::TextAsset>("CSV/trainer_config");
  ASSERT_TRUE(table);
  std::set<std::string> backgrounds;
  std::istringstream lines(table->text());
  std::string line;
  for (int row = 0; std::getline(lines, line); ++row) {
    if (row < 2 || line.empty()) continue;  // the names and types rows
    std::vector<std::string> cells;
    std::istringstream columns(line);
    for (std::string cell; std::getline(columns, cell, ',');) cells.push_back(cell);
    ASSERT_GE(cells.size(), 7u) << line;
    backgrounds.insert(cells[6]);
  }
  ASSERT_FALSE(backgrounds.empty());

  engine::LogCapture log;
  int index = 0;
  auto place = [&](const char* atlas, const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    auto* sprite = engine::GameObject::Create(name, panel)->AddComponent<gui::Sprite>();
    sprite->gameObject()->SetLocalPosition({at.x, at.y, 0});
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(name);
    sprite->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    EXPECT_TRUE(sprite->GetAtlasSprite()) << atlas << "/" << name;
  };
  // Five to a row, each scene at its own aspect (1080 x 1200).
  for (const std::string& name : backgrounds) {
    int column = index % 5, row = index / 5;
    place("Backgrounds", name,
          {-432.0f + 216.0f * static_cast<float>(column), 800.0f - 250.0f * static_cast<float>(row)}, {210, 233});
    ++index;
  }
  const char* portraits[] = {"icon_fatman", "icon_male", "icon_female", "icon_video_fatman", "icon_video_female"};
  for (int i = 0; i < 5; ++i)
    place("Portraits", portraits[i], {-432.0f + 216.0f * static_cast<float>(i), -700}, {200, 200});
  Step();
  Shoot("stage_art.png");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace

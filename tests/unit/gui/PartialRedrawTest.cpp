// Partial redraw on a small UI: after every kind of change a widget goes through (moved, scaled,
// rotated, retinted, faded, relabelled, reordered, re-sprited, refilled, hidden and shown again,
// scrolled under a clip), the partially drawn picture must be the one the same frame drawn whole
// gives; a frame where nothing changed must draw nothing, a small change must redraw a small area,
// and what an opaque backdrop hides must not be drawn at all. The backdrop with the still art on
// it is drawn from a texture of its own, made again when that art changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ParticleSystem.h"
#include "platform/gui/GuiComponents.h"
#include "platform/gui/Label.h"
#include "platform/gui/Panel.h"
#include "platform/gui/ParticleWidget.h"
#include "platform/gui/Root.h"
#include "platform/gui/Sprite.h"
#include "support/EngineFixture.h"
#include "support/RedrawCheck.h"
#include "unit/gui/SoftShapeAtlas.h"

namespace {

class PartialRedrawTest : public ::testing::TestWithParam<bool> {
 protected:
  PartialRedrawTest() : harness(Settings(assets)) {
    gui::RegisterGuiComponents();
    rootObject = engine::GameObject::Create("UIRoot");
    rootObject->AddComponent<gui::Root>();
    engine::GameObject* back = engine::GameObject::Create("Back", rootObject);
    back->AddComponent<gui::Panel>();
    backdrop = MakeSprite("Backdrop", back, {0, 0}, {1080, 1920}, 0);
    hidden = MakeSprite("Disc", back, {-300, -500}, {200, 200}, -1);  // under the backdrop
    // Still art on the backdrop: the two are drawn once into a texture and copied from there.
    layer = MakeSprite("Frame", back, {300, -760}, {200, 120}, 1);
    engine::GameObject* front = engine::GameObject::Create("Front", rootObject);
    front->AddComponent<gui::Panel>()->SetDepth(1);
    disc = MakeSprite("Disc", front, {-250, 400}, {300, 300}, 1);
    frame = MakeSprite("Frame", front, {150, 300}, {500, 400}, 2);
    frame->SetType(gui::SpriteType::Sliced);
    bar = MakeSprite("Frame", front, {0, -200}, {800, 120}, 3);
    bar->SetType(gui::SpriteType::Filled);
    bar->SetFillAmount(0.4f);
    label = engine::GameObject::Create("Label", front)->AddComponent<gui::Label>();
    label->SetDimensions(600, 100);
    label->SetFontSize(60);
    label->SetDepth(4);
    label->SetText("Level 1");
    // A clipped list, as a scroll view shows it.
    engine::GameObject* listObject = engine::GameObject::Create("List", front);
    list = listObject->AddComponent<gui::Panel>();
    list->SetDepth(2);
    list->SetClipping(gui::Clipping::Clip);
    list->SetBaseClipRegion({0, -600}, {900, 400});
    content = engine::GameObject::Create("Content", listObject);
    for (int i = 0; i < 4; ++i) MakeSprite("Disc", content, {-300.0f + 200 * i, -600}, {180, 180}, i);
  }
  void TearDown() override { harness.engine.reset(); }

  static engine::EngineSettings Settings(const testsupport::TempDir& assets) {
    std::filesystem::path atlas = assets.path() / "Atlas" / "Redraw";
    guitest::WriteSoftShapeAtlas(atlas);
    std::ofstream(atlas / "Backdrop.svg")
        << R"svg(<svg width="108" height="192"><defs><linearGradient id="g" x2="0" y2="1">)svg"
           R"svg(<stop offset="0" stop-color="#203050"/><stop offset="1" stop-color="#506080"/>)svg"
           R"svg(</linearGradient></defs><rect width="108" height="192" fill="url(#g)"/></svg>)svg";
    engine::EngineSettings settings;
    settings.app.assetsPath = assets.path();
    return settings;
  }
  static gui::Sprite* MakeSprite(const char* name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size,
                                 int depth) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetLocalPosition({position.x, position.y, 0});
    auto* sprite = object->AddComponent<gui::Sprite>();
    sprite->SetAtlas("Redraw");
    sprite->SetSpriteName(name);
    sprite->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    sprite->SetDepth(depth);
    return sprite;
  }
  // Particles of the sprite over the UI, from the middle of the screen.
  void MakeParticles(const char* sprite, const engine::ParticleSystemSettings& settings) {
    engine::GameObject* object = engine::GameObject::Create("Particles", rootObject);
    object->SetActive(false);
    object->SetLocalPosition({100, 200, 0});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->SetSettings(settings);
    system->renderer().SetAtlas("Redraw");
    system->renderer().SetSpriteName(sprite);
    system->renderer().SetSortingOrder(5);
    object->AddComponent<gui::ParticleWidget>();
    object->SetActive(true);
  }
  // A frame drawn partially must show what the same frame drawn whole shows.
  testsupport::RedrawCheck::Result Check(const std::string& what) {
    testsupport::RedrawCheck::Result result = check.Frame();
    EXPECT_LE(result.difference, 1) << what << ": " << result.Where();
    return result;
  }

  testsupport::TempDir assets;
  testsupport::EngineHarness harness;
  testsupport::RedrawCheck check{270, 480, GetParam()};
  engine::GameObject* rootObject = nullptr;
  gui::Sprite* backdrop = nullptr;
  gui::Sprite* hidden = nullptr;
  gui::Sprite* layer = nullptr;
  gui::Sprite* disc = nullptr;
  gui::Sprite* frame = nullptr;
  gui::Sprite* bar = nullptr;
  gui::Label* label = nullptr;
  gui::Panel* list = nullptr;
  engine::GameObject* content = nullptr;
};

TEST_P(PartialRedrawTest, EveryKindOfChangeRedrawsWhatTheWholeFrameShows) {
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes{
      {"moved over the art on the backdrop",
       [&] {
         disc->gameObject()->SetLocalPosition({260, -720, 0});
       }},
      {"the art on the backdrop moved",
       [&] {
         layer->gameObject()->SetLocalPosition({280, -740, 0});
       }},
      {"the art on the backdrop retinted",
       [&] {
         layer->SetColor({0.3f, 0.5f, 0.9f, 1});
       }},
      {"moved over the art on the backdrop again",
       [&] {
         disc->gameObject()->SetLocalPosition({320, -780, 0});
       }},
      {"moved",
       [&] {
         disc->gameObject()->SetLocalPosition({-200, 350, 0});
       }},
      {"moved over another",
       [&] {
         disc->gameObject()->SetLocalPosition({100, 300, 0});
       }},
      {"scaled",
       [&] {
         frame->gameObject()->SetLocalScale({1.2f, 0.8f, 1});
       }},
      {"resized", [&] { frame->SetDimensions(420, 460); }},
      {"rotated",
       [&] {
         disc->gameObject()->SetLocalEulerAngles({0, 0, 30});
       }},
      {"retinted",
       [&] {
         frame->SetColor({0.4f, 0.9f, 0.6f, 1});
       }},
      {"faded", [&] { disc->SetAlpha(0.5f); }},
      {"relabelled", [&] { label->SetText("Level 12"); }},
      {"relabelled shorter", [&] { label->SetText("Lv"); }},
      {"brought to the front", [&] { disc->SetDepth(10); }},
      {"sent to the back", [&] { disc->SetDepth(0); }},
      {"another sprite", [&] { frame->SetSpriteName("Disc"); }},
      {"refilled", [&] { bar->SetFillAmount(0.7f); }},
      {"emptied", [&] { bar->SetFillAmount(0.1f); }},
      {"hidden (a window closing)", [&] { frame->gameObject()->SetActive(false); }},
      {"shown again (a window opening)", [&] { frame->gameObject()->SetActive(true); }},
      {"scrolled",
       [&] {
         content->SetLocalPosition({-70, 30, 0});
       }},
      {"the clip moved",
       [&] {
         list->SetClipOffset({40, 20});
       }},
      {"the backdrop retinted",
       [&] {
         backdrop->SetColor({0.9f, 0.8f, 0.8f, 1});
       }},
      {"the backdrop faded, uncovering what it hid", [&] { backdrop->SetAlpha(0.6f); }},
  };
  Check("the first frame");
  for (const Change& change : changes) {
    change.apply();
    // A tint settles into a baked copy a few draws later: those frames must match as well.
    for (int frameNumber = 0; frameNumber < gui::TintMemory::kSteadyDraws + 1; ++frameNumber)
      Check(std::string(change.what) + ", frame " + std::to_string(frameNumber));
  }
}

TEST_P(PartialRedrawTest, ASteadyFrameDrawsNothingAndASmallChangeLittle) {
  for (int i = 0; i < gui::TintMemory::kSteadyDraws + 2; ++i) check.Frame();
  EXPECT_FALSE(check.Frame().report.drawn);

  disc->gameObject()->SetLocalPosition({-240, 400, 0});
  testsupport::RedrawCheck::Result moved = Check("a disc moved by a little");
  ASSERT_TRUE(moved.report.drawn);
  EXPECT_FALSE(moved.report.whole);
  EXPECT_LT(moved.report.pixels, 270 * 480 / 4) << "about the disc's old and new place";
  EXPECT_FALSE(check.Frame().report.drawn) << "the frame after draws nothing again";
}

TEST_P(PartialRedrawTest, WhatTheOpaqueBackdropCoversIsNotDrawn) {
  check.Frame();
  size_t covered = check.Canvas().LastFrame().commands;
  hidden->gameObject()->SetActive(false);
  check.Frame();
  EXPECT_EQ(check.Canvas().LastFrame().commands, covered) << "the disc under the backdrop was not drawn before";
  EXPECT_FALSE(check.Canvas().LastFrame().drawn) << "so hiding it changes nothing";
}

// A still opaque picture on the backdrop (a stage) with art over it: where something moves over
// the stage, the backdrop itself is hidden, and the texture holding the stack stands in for the
// stage and its art together.
TEST_P(PartialRedrawTest, WhatMovesOverAnOpaquePictureOnTheBackdropIsRedrawnFromTheStack) {
  MakeSprite("Backdrop", backdrop->gameObject()->Parent(), {0, 300}, {1080, 800}, 1);
  gui::Sprite* art = MakeSprite("Frame", backdrop->gameObject()->Parent(), {-100, 300}, {600, 400}, 2);
  layer->SetDepth(3);
  Check("the stage put up");
  const std::vector<engine::Vec2> path{{-200, 250}, {-150, 300}, {0, 320}, {100, 200}, {140, 180}};
  for (size_t i = 0; i < path.size(); ++i) {
    disc->gameObject()->SetLocalPosition({path[i].x, path[i].y, 0});
    if (i == 3) art->SetColor({0.5f, 0.8f, 0.3f, 1});  // the stack changes: drawn into a new texture
    for (int frameNumber = 0; frameNumber < 2; ++frameNumber)
      Check("over the stage, step " + std::to_string(i) + ", frame " + std::to_string(frameNumber));
  }
}

// Particles bursting out over the UI, turning, growing and fading: each is drawn on its own
// (turned when it turns, from a copy with their shared colour baked in once it holds), and
// every one of them must be redrawn where it was and where it is.
TEST_P(PartialRedrawTest, ParticlesFlyingTurningAndFadingAreRedrawnWhereTheyWereAndAre) {
  engine::ParticleSystemSettings settings;
  settings.loop = false;
  settings.startLifetime = {0.4f, 0.7f};
  settings.startSpeed = {300, 900};
  settings.startSize = {60, 160};
  settings.startRotation = {0, 360};
  settings.startColor = {1, 0.8f, 0.3f, 1};
  settings.emissionRate = 0;
  settings.bursts = {{0, 24}};
  settings.gravity = {0, -900};
  settings.sizeOverLifetime = {{0, 0.5f}, {1, 1.4f}};
  settings.colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  MakeParticles("Frame", settings);
  for (int frameNumber = 0; frameNumber < 45; ++frameNumber) {
    harness.Step();
    Check("the burst, frame " + std::to_string(frameNumber));
  }
}

// Upright glows fading in and out over one another, and a sprite fading in steps it holds for a
// few frames: drawn from copies with their alpha baked in, made anew or kept, and every frame
// must still show what a whole redraw does.
TEST_P(PartialRedrawTest, GlowsAndSpritesFadingAreRedrawnAsTheWholeFrameShowsThem) {
  engine::ParticleSystemSettings settings;
  settings.loop = true;
  settings.startLifetime = {0.8f, 0.8f};
  settings.startSpeed = {0, 0};
  settings.startSize = {200, 240};
  settings.startColor = {1, 0.85f, 0.35f, 1};
  settings.emissionRate = 3;
  settings.colorOverLifetime = {{0, {1, 1, 1, 0}}, {0.5f, {1, 1, 1, 0.6f}}, {1, {1, 1, 1, 0}}};
  MakeParticles("Disc", settings);
  for (int frameNumber = 0; frameNumber < 60; ++frameNumber) {
    frame->SetColor({1, 1, 1, 1 - static_cast<float>(frameNumber / 3) / 20});
    harness.Step();
    Check("the glows, frame " + std::to_string(frameNumber));
  }
}

INSTANTIATE_TEST_SUITE_P(OnTheOutputAndInATarget, PartialRedrawTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OwnTarget" : "Output"; });

}  // namespace

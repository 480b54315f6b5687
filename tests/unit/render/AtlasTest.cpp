// Atlases: a folder of SVG sprites with their sizes and slice borders, found by name under the
// current engine's assets; broken files are reported and left out.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "platform/render/Atlas.h"
#include "support/EngineFixture.h"

namespace {

// Points an engine at the fixture assets and looks atlases up by name, then loads a second atlas
// straight from a temporary folder to see how damaged files are handled. Find depends on the
// current engine's assets path, so the harness must exist before it is called; Load takes a folder
// and needs no engine.
engine::EngineSettings FixtureAssets() {
  engine::EngineSettings settings;
  settings.app.assetsPath = std::string(IT_TEST_FIXTURES_DIR) + "/assets";
  return settings;
}

TEST(AtlasTest, SpritesCarryTheirSizesAndBorders) {
  testsupport::EngineHarness harness(FixtureAssets());
  auto atlas = render::Atlas::Find("TestAtlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas, render::Atlas::Find("Atlas/TestAtlas")) << "loaded once, by either name";
  EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"Block", "Frame", "Marker"}));

  const render::AtlasSprite* frame = atlas->FindSprite("Frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->size, (engine::Vec2{64, 64}));
  EXPECT_EQ(frame->border, (render::SpriteBorder{16, 16, 16, 16}));
  const render::AtlasSprite* marker = atlas->FindSprite("Marker");
  // This sprite has no slice border, and an unknown name below gives null instead of an empty
  // sprite.
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->size, (engine::Vec2{40, 20}));
  EXPECT_TRUE(marker->border.IsEmpty());
  EXPECT_EQ(atlas->FindSprite("Missing"), nullptr);

  EXPECT_FALSE(render::Atlas::Find("NoSuchAtlas"));
  // The path climbs out and returns to a folder that exists, so the refusal is due to the name and
  // not to a missing atlas.
  EXPECT_FALSE(render::Atlas::Find("../assets/Atlas/TestAtlas")) << "atlas names stay inside the assets";
}

TEST(AtlasTest, BrokenSpritesAreReportedAndLeftOut) {
  testsupport::TempDir folder;
  std::ofstream(folder.path() / "Good.svg") << R"(<svg width="8" height="8"></svg>)";
  // The size given here, 16 by 8, wins over the 8 by 8 of the SVG, and the three borders not named
  // become 0.
  std::ofstream(folder.path() / "Good.json") << R"({"border": {"left": 2}, "size": [16, 8]})";
  std::ofstream(folder.path() / "Broken.svg") << "not an image";
  std::ofstream(folder.path() / "Odd.svg") << R"(<svg width="8" height="8"></svg>)";
  std::ofstream(folder.path() / "Odd.json") << "{ not json";

  engine::LogCapture log;
  auto atlas = render::Atlas::Load(folder.path());
  ASSERT_TRUE(atlas);
  // A bad picture drops the sprite, while a bad description file is only reported: Odd stays
  // because its SVG is sound.
  EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"Good", "Odd"}));
  EXPECT_EQ(atlas->FindSprite("Good")->size, (engine::Vec2{16, 8}));
  EXPECT_EQ(atlas->FindSprite("Good")->border, (render::SpriteBorder{2, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("Broken.svg"));
  EXPECT_TRUE(log.Contains("Odd.json"));
}

}  // namespace

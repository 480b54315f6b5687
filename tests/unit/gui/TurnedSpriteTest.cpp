// A sprite the transform turns is drawn as one turned copy (a sheared one as triangles): either
// way its picture lands where the transform puts it, the right way up, mirrored when the scale
// mirrors it, and nothing shows beyond it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gui/Sprite.h"
#include "unit/gui/OneSpriteFixture.h"

namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265358979323846f;

// Red over blue: which way up it is shows.
class TurnedSpriteTest : public guitest::OneSpriteTest {
 protected:
  TurnedSpriteTest()
      : OneSpriteTest(R"(<svg width="120" height="80"><rect width="120" height="40" fill="#FF0000"/>)"
                      R"(<rect y="40" width="120" height="40" fill="#0000FF"/></svg>)") {
    sprite->SetDimensions(240, 160);  // 120 × 80 pixels
  }
};

TEST_F(TurnedSpriteTest, TheTurnedPictureLandsWhereTheTransformPutsIt) {
  struct Case {
    const char* what;
    float degrees;
    Vec2 scale;
    Vec2 parentScale;
  };
  const std::vector<Case> cases{
      {"turned a little", 7, {1, 1}, {1, 1}},
      {"turned the other way", -50, {1, 1}, {1, 1}},
      {"upside down", 180, {1, 1}, {1, 1}},
      {"turned and stretched", 30, {1.4f, 0.7f}, {1, 1}},
      {"mirrored top to bottom and turned", 20, {1, -1}, {1, 1}},
      {"mirrored left to right and turned", -35, {-1, 1}, {1, 1}},
      {"sheared by its parent's scale", 40, {1, 1}, {1.6f, 0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sprite->gameObject()->SetLocalPosition({30.6f, -41.2f, 0});
    sprite->gameObject()->SetLocalEulerAngles({0, 0, c.degrees});
    sprite->gameObject()->SetLocalScale({c.scale.x, c.scale.y, 1});
    parent->SetLocalScale({c.parentScale.x, c.parentScale.y, 1});
    render::PixelImage frame = Draw();
    // A local point of the flag in window pixels: scaled, turned counterclockwise (y up), moved,
    // scaled by the parent, then half a unit a pixel from the window's centre with y down.
    auto at = [&](Vec2 local) {
      float turn = c.degrees * kPi / 180;
      Vec2 s{local.x * c.scale.x, local.y * c.scale.y};
      Vec2 turned{s.x * std::cos(turn) - s.y * std::sin(turn), s.x * std::sin(turn) + s.y * std::cos(turn)};
      Vec2 world{(turned.x + 30.6f) * c.parentScale.x, (turned.y - 41.2f) * c.parentScale.y};
      return Vec2{270 + world.x / 2, 480 - world.y / 2};
    };
    auto colour = [&](Vec2 local) {
      Vec2 p = at(local);
      return frame.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xFFFFFF;
    };
    for (Vec2 local : {Vec2{0, 40}, Vec2{-90, 60}, Vec2{90, 20}})
      EXPECT_EQ(colour(local), 0xFF0000u) << "the top half at " << local.x << ", " << local.y;
    for (Vec2 local : {Vec2{0, -40}, Vec2{-90, -60}, Vec2{90, -20}})
      EXPECT_EQ(colour(local), 0x0000FFu) << "the bottom half at " << local.x << ", " << local.y;
    for (Vec2 local : {Vec2{0, 100}, Vec2{0, -100}, Vec2{140, 0}, Vec2{-140, 0}, Vec2{135, 95}})
      EXPECT_EQ(colour(local), 0u) << "beyond it at " << local.x << ", " << local.y;
  }
}

}  // namespace

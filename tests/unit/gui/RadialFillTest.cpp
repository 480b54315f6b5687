// A radial fill on an upright sprite is drawn in pieces (whole quarters and the filled box of
// the last one copied, one triangle left): the pieces must fit, with no gap and no seam drawn
// twice, whatever the amount and direction and however the sprite's edges fall between pixels.
// Drawn half transparent, a pixel drawn twice shows brighter and a missed one the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gui/Sprite.h"
#include "unit/gui/OneSpriteFixture.h"

namespace {

using engine::Vec2;

// Pixels this far from the fill's outline must be plainly inside or outside it (the pieces
// meet on whole pixels, which moves an edge by half a pixel at most).
constexpr float kMargin = 1.5f;

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab{b.x - a.x, b.y - a.y};
  float length = ab.x * ab.x + ab.y * ab.y;
  float t = length > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length, 0.0f, 1.0f) : 0;
  return std::hypot(p.x - a.x - t * ab.x, p.y - a.y - t * ab.y);
}

// Inside the fan of triangles from the first corner (the fill's polygon is star-shaped there).
bool Inside(const std::vector<Vec2>& polygon, Vec2 p) {
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  for (size_t i = 1; i + 1 < polygon.size(); ++i) {
    float d1 = cross(polygon[0], polygon[i], p), d2 = cross(polygon[i], polygon[i + 1], p);
    float d3 = cross(polygon[i + 1], polygon[0], p);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

// Half-transparent white: a pixel drawn twice shows brighter.
class RadialFillTest : public guitest::OneSpriteTest {
 protected:
  RadialFillTest()
      : OneSpriteTest(
            R"(<svg width="64" height="64"><rect width="64" height="64" fill="#FFFFFF" fill-opacity="0.5"/></svg>)") {
    // 150.5 pixels a side, its edges and centre between pixels.
    sprite->gameObject()->SetLocalPosition({1.4f, -0.6f, 0});
    sprite->SetType(gui::SpriteType::Filled);
    sprite->SetFillDirection(gui::FillDirection::Radial360);
    sprite->SetDimensions(301, 301);
  }
};

TEST_F(RadialFillTest, ThePiecesCoverTheFilledAreaOnceAndNothingElse) {
  // The dial in pixels (the UI's unit is half a pixel here, y up from the window's centre).
  const float x0 = 270 + 0.7f - 75.25f, x1 = x0 + 150.5f, y0 = 480 + 0.3f - 75.25f, y1 = y0 + 150.5f;
  for (bool invert : {false, true})
    for (float amount : {0.05f, 0.2f, 0.25f, 0.3f, 0.45f, 0.55f, 0.7f, 0.8f, 0.95f}) {
      SCOPED_TRACE(testing::Message() << "amount " << amount << (invert ? " counterclockwise" : ""));
      sprite->SetInvert(invert);
      sprite->SetFillAmount(amount);
      std::vector<Vec2> polygon = gui::Sprite::FilledArea(gui::FillDirection::Radial360, amount, invert);
      for (Vec2& p : polygon) p = {x0 + p.x * (x1 - x0), y1 - p.y * (y1 - y0)};
      render::PixelImage frame = Draw();
      int wrong = 0;
      std::string first;
      for (int y = static_cast<int>(y0) - 3; y < static_cast<int>(y1) + 3; ++y)
        for (int x = static_cast<int>(x0) - 3; x < static_cast<int>(x1) + 3; ++x) {
          Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
          float edge = 1e9f;
          for (size_t i = 0; i < polygon.size(); ++i)
            edge = std::min(edge, DistanceToSegment(centre, polygon[i], polygon[(i + 1) % polygon.size()]));
          if (edge < kMargin) continue;
          int expected = Inside(polygon, centre) ? 128 : 0;
          int red = static_cast<int>(frame.Pixel(x, y) >> 16 & 0xFF);
          if (std::abs(red - expected) <= 2) continue;
          if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(red);
        }
      EXPECT_EQ(wrong, 0) << "pixels drawn twice or missed, the first at " << first;
    }
}

}  // namespace

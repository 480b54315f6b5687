// Filled sprites show the part of their rectangle that the fill amount says: from the left,
// from the bottom, or clockwise from the top, and from the other side when inverted.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gui/Sprite.h"

namespace {

using engine::Vec2;
using gui::FillDirection;

float Area(const std::vector<Vec2>& polygon) {
  float twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

// Inside the fan from the first point (the polygons here are star-shaped around it).
bool Covers(const std::vector<Vec2>& polygon, Vec2 p) {
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  for (size_t i = 1; i + 1 < polygon.size(); ++i) {
    Vec2 a = polygon[0], b = polygon[i], c = polygon[i + 1];
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

// A radial amount is the share of the full turn swept; it equals the share of the area at
// multiples of an eighth (the square's corners and edge midpoints), which the cases use.
struct FillCase {
  FillDirection direction;
  float amount;
  bool invert;
  std::vector<Vec2> shown;
  std::vector<Vec2> hidden;
};

TEST(SpriteFillTest, TheFilledAreaMatchesTheAmountAndStartsWhereTheDirectionSays) {
  const std::vector<FillCase> cases = {
      {FillDirection::Horizontal, 0.25f, false, {{0.1f, 0.5f}}, {{0.3f, 0.5f}, {0.9f, 0.5f}}},
      {FillDirection::Horizontal, 0.25f, true, {{0.9f, 0.5f}}, {{0.1f, 0.5f}, {0.7f, 0.5f}}},
      {FillDirection::Vertical, 0.6f, false, {{0.5f, 0.1f}, {0.5f, 0.55f}}, {{0.5f, 0.65f}}},
      {FillDirection::Vertical, 0.6f, true, {{0.5f, 0.9f}}, {{0.5f, 0.3f}}},
      // Clockwise from twelve o'clock: a quarter is the top-right quarter.
      {FillDirection::Radial360, 0.25f, false, {{0.75f, 0.75f}, {0.55f, 0.95f}}, {{0.25f, 0.75f}, {0.75f, 0.25f}}},
      {FillDirection::Radial360, 0.25f, true, {{0.25f, 0.75f}}, {{0.75f, 0.75f}, {0.25f, 0.25f}}},
      {FillDirection::Radial360, 0.625f, false, {{0.75f, 0.25f}, {0.3f, 0.05f}}, {{0.2f, 0.5f}, {0.25f, 0.75f}}},
      {FillDirection::Radial360, 0.875f, false, {{0.1f, 0.5f}}, {{0.3f, 0.9f}}},
      {FillDirection::Radial360, 1, false, {{0.1f, 0.9f}, {0.9f, 0.1f}}, {}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << " amount " << c.amount
                                    << (c.invert ? " inverted" : ""));
    std::vector<Vec2> area = gui::Sprite::FilledArea(c.direction, c.amount, c.invert);
    EXPECT_NEAR(Area(area), c.amount, 1e-4f);
    for (Vec2 p : c.shown) EXPECT_TRUE(Covers(area, p)) << p.x << ", " << p.y;
    for (Vec2 p : c.hidden) EXPECT_FALSE(Covers(area, p)) << p.x << ", " << p.y;
  }
}

TEST(SpriteFillTest, NothingShowsAtZeroAndAmountsAreClamped) {
  for (FillDirection direction : {FillDirection::Horizontal, FillDirection::Vertical, FillDirection::Radial360})
    EXPECT_TRUE(gui::Sprite::FilledArea(direction, 0, false).empty());
  EXPECT_NEAR(Area(gui::Sprite::FilledArea(FillDirection::Horizontal, 1.5f, false)), 1, 1e-6f);

  gui::Sprite bar;
  bar.SetFillAmount(1.7f);
  EXPECT_EQ(bar.fillAmount(), 1);
  bar.SetFillAmount(-0.2f);
  EXPECT_EQ(bar.fillAmount(), 0);
}

}  // namespace

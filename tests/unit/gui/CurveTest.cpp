// Curves as assets and templates store them: keys with slopes between them, the stored forms
// (key objects, a flat list of numbers) and the refusal of text that is no curve; and the
// named easings that shape a tween before its curve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gui/Curve.h"
#include "platform/gui/Easing.h"

namespace {

using gui::Curve;

TEST(CurveTest, KeysShapeTheSegmentsAndTheEndsHold) {
  EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0.3f) << "an empty curve keeps the time";
  Curve line = Curve::Linear();
  EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.25f);
  Curve flat = Curve::EaseInOut();
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
  EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s² - 2s³
  EXPECT_FLOAT_EQ(flat.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(flat.Evaluate(2), 1);

  // A pop that overshoots (the window's "Bomb"): up to 1.2 at 0.6, down to 1 at the end.
  Curve bomb({{1, 1, 0, 0}, {0, 0, 0, 4}, {0.6f, 1.2f, 0, 0}});
  EXPECT_EQ(bomb.keys().front().time, 0) << "keys are kept in time order";
  EXPECT_FLOAT_EQ(bomb.Evaluate(0.6f), 1.2f);
  EXPECT_GT(bomb.Evaluate(0.8f), 1);
  EXPECT_FLOAT_EQ(bomb.Evaluate(1), 1);
  Curve step({{0, 0, 0, INFINITY}, {1, 1, INFINITY, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0) << "an infinite slope holds until the next key";
}

TEST(CurveTest, StoredFormsReadBackTheSameCurve) {
  Curve parsed = Curve::Parse(R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2.5},
                                           {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]})");
  EXPECT_EQ(parsed, Curve({{0, 0, 0, 2.5f}, {1, 1, 0, 0}}));
  EXPECT_EQ(Curve::Parse(parsed.ToJson()), parsed);
  EXPECT_EQ(Curve::FromNumbers(parsed.ToNumbers()), parsed);
  EXPECT_EQ(Curve::Parse("[0, 0, 0, 2.5, 1, 1, 0, 0]"), parsed);
  // Keys without slopes follow straight lines to their neighbours.
  Curve polyline = Curve::Parse(R"([{"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0}])");
  EXPECT_NEAR(polyline.Evaluate(0.25f), 0.5f, 1e-6f);
  EXPECT_NEAR(polyline.Evaluate(0.75f), 0.5f, 1e-6f);
  EXPECT_EQ(Curve::FromNumbers(std::vector<float>{0, 0, 1, 1, 9}).keys().size(), 1u) << "a short tail is dropped";
}

TEST(CurveTest, TextThatIsNoCurveIsRefusedWithItsSource) {
  for (std::string text : {"not json", R"({"anims": []})", R"({"keys": 3})", "[0, 1, 2]", R"([{"time": 0}])",
                           R"([{"time": 0, "value": "1"}])", R"([{"time": 0, "value": 1, "inTangent": null}])"}) {
    try {
      Curve::Parse(text, "AnimaCurves/Bomb");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const gui::CurveError& e) {
      EXPECT_NE(std::string(e.what()).find("AnimaCurves/Bomb"), std::string::npos) << e.what();
    }
  }
}

TEST(CurveTest, EveryEasingRunsFromZeroToOne) {
  for (int i = 0; i <= 7; ++i) {
    auto easing = static_cast<gui::Easing>(i);
    EXPECT_NEAR(gui::ApplyEasing(easing, 0), 0, 1e-6f) << gui::EasingName(easing);
    EXPECT_NEAR(gui::ApplyEasing(easing, 1), 1, 1e-6f) << gui::EasingName(easing);
    EXPECT_FALSE(gui::EasingName(easing).empty());
  }
  EXPECT_LT(gui::ApplyEasing(gui::Easing::EaseIn, 0.5f), 0.5f);
  EXPECT_GT(gui::ApplyEasing(gui::Easing::EaseOut, 0.5f), 0.5f);
  EXPECT_GT(gui::ApplyEasing(gui::Easing::BackOut, 0.7f), 1) << "overshoots on the way";
  EXPECT_LT(gui::ApplyEasing(gui::Easing::BackIn, 0.2f), 0) << "pulls back first";
  EXPECT_FLOAT_EQ(gui::ApplyEasing(gui::Easing::Linear, 3), 1) << "clamped";
}

}  // namespace

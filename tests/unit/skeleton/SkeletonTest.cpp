// The skeleton runtime without drawing: a file read into bones, slots and animations (and the
// files it refuses, by file and reason), world transforms down a bone chain, keys joined by
// their curves, looping and single passes, and the time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/KeyCurve.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace {

using skeleton::AnimationState;
using skeleton::KeyCurve;
using skeleton::Skeleton;
using skeleton::SkeletonData;
using skeleton::SkeletonDataError;

// An arm: a shoulder turned 90° and halved in scale, an elbow 100 units along it, a hand 50
// along the elbow. "swing" turns the elbow by 90° over 1 s, linearly; "eased" steps the hand.
constexpr const char* kArm = R"({
  "atlas": "TestAtlas",
  "bones": [
    {"name": "root", "x": 10, "y": 20},
    {"name": "shoulder", "parent": "root", "rotation": 90, "scaleX": 0.5, "scaleY": 0.5, "length": 100},
    {"name": "elbow", "parent": "shoulder", "x": 100, "length": 50},
    {"name": "hand", "parent": "elbow", "x": 50}
  ],
  "slots": [
    {"name": "upper", "bone": "shoulder", "sprite": "Block", "x": 50, "width": 100, "height": 20},
    {"name": "lower", "bone": "elbow", "sprite": "Marker", "color": "#FF000080"}
  ],
  "animations": {
    "swing": {"bones": {"elbow": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "eased": {"duration": 2, "bones": {
      "hand": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 1, "x": 8, "y": -4}],
               "scale": [{"time": 0, "x": 1, "y": 1, "curve": [0.5, 0, 0.5, 1]}, {"time": 1, "x": 3, "y": 2}]}}}
  }
})";

void ExpectNear(engine::Vec2 actual, engine::Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(SkeletonDataTest, AFileGivesItsBonesSlotsAndAnimations) {
  auto data = SkeletonData::Parse(kArm, "Arm.skel.json");
  EXPECT_EQ(data->AtlasName(), "TestAtlas");
  ASSERT_EQ(data->Bones().size(), 4u);
  EXPECT_EQ(data->Bones()[2].parent, 1);
  EXPECT_FLOAT_EQ(data->Bones()[1].scaleX, 0.5f);
  EXPECT_EQ(data->Slots()[1].bone, data->FindBone("elbow"));
  EXPECT_FLOAT_EQ(data->Slots()[1].color.a, 128.0f / 255.0f);
  ASSERT_TRUE(data->FindAnimation("swing"));
  EXPECT_FLOAT_EQ(data->FindAnimation("swing")->Duration(), 1) << "the last key's time when none is given";
  EXPECT_FLOAT_EQ(data->FindAnimation("eased")->Duration(), 2);
  EXPECT_FALSE(data->FindAnimation("jump"));
}

TEST(SkeletonDataTest, AFileThatCannotBeUsedNamesItselfAndTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"bones": []})", "no bones"},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "not an earlier bone"},
      {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "defined twice"},
      {R"({"bones": [{"name": "a", "x": "far"}]})", "wrong type"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "does not exist"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "#RRGGBB"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {}}}}})", "bone 'b' does not exist"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"shear": [{"time": 0}]}}}}})",
       "unknown timeline"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 1}]}}}}})",
       "must increase"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0, "curve": [2, 0, 0, 1]}]}}}}})",
       "within 0..1"},
  };
  for (const Case& c : cases) {
    try {
      SkeletonData::Parse(c.json, "Broken.skel.json");
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const SkeletonDataError& e) {
      EXPECT_EQ(e.Source(), "Broken.skel.json");
      EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Broken.skel.json"), std::string::npos);
    }
  }
}

TEST(SkeletonTest, WorldTransformsCarryEachBoneThroughItsParents) {
  Skeleton arm(SkeletonData::Parse(kArm));
  int shoulder = arm.Data().FindBone("shoulder"), elbow = arm.Data().FindBone("elbow");
  int hand = arm.Data().FindBone("hand");
  // The shoulder points up at half scale: the elbow 100 units along it is 50 above the root.
  ExpectNear(arm.BoneOrigin(shoulder), {10, 20});
  ExpectNear(arm.BoneTip(shoulder), {10, 70});
  ExpectNear(arm.BoneOrigin(elbow), {10, 70});
  ExpectNear(arm.BoneOrigin(hand), {10, 95});

  // Turning the elbow swings the hand about it; the scale above still halves the distance.
  arm.Pose(elbow).rotation = 90;
  arm.UpdateWorldTransforms();
  ExpectNear(arm.BoneOrigin(hand), {-15, 70});
  // Moving the root moves everything under it.
  arm.Pose(0).x = 110;
  arm.UpdateWorldTransforms();
  ExpectNear(arm.BoneOrigin(hand), {85, 70});

  arm.SetToSetupPose();
  arm.UpdateWorldTransforms();
  ExpectNear(arm.BoneOrigin(hand), {10, 95});
}

// Expected values of the eased cases come from the bezier's definition, solved separately.
TEST(KeyCurveTest, CurvesShapeTheProgressBetweenTwoKeys) {
  struct Case {
    KeyCurve curve;
    float t;
    float progress;
  };
  const Case cases[] = {
      {{}, 0.25f, 0.25f},
      {{skeleton::CurveType::Stepped}, 0.99f, 0},
      {KeyCurve::Bezier(0, 0, 1, 1), 0.3f, 0.3f},          // the straight bezier is linear
      {KeyCurve::Bezier(0.42f, 0, 0.58f, 1), 0.5f, 0.5f},  // ease in and out: symmetric
      {KeyCurve::Bezier(0.42f, 0, 0.58f, 1), 0.1f, 0.0197f},
      {KeyCurve::Bezier(0.42f, 0, 0.58f, 1), 0.9f, 0.9803f},
      {KeyCurve::Bezier(0.42f, 0, 1, 1), 0.5f, 0.3154f},  // ease in: slow start
      {{}, 1.5f, 1},                                      // clamped
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Apply(c.t), c.progress, 2e-4f) << c.t;
}

TEST(AnimationTest, KeysAreJoinedByTheirCurvesAndHoldBeyondTheEnds) {
  auto data = SkeletonData::Parse(kArm);
  Skeleton arm(data);
  int hand = data->FindBone("hand");
  const skeleton::Animation& eased = *data->FindAnimation("eased");
  struct Case {
    float time;
    engine::Vec2 position;  // stepped: the first key until the second
    engine::Vec2 scale;     // symmetric ease: half way at half time
  };
  const Case cases[] = {
      {0, {50, 0}, {1, 1}},  {0.5f, {50, 0}, {2, 1.5f}}, {0.999f, {50, 0}, {3, 2}},
      {1, {58, -4}, {3, 2}}, {1.7f, {58, -4}, {3, 2}},
  };
  for (const Case& c : cases) {
    arm.SetToSetupPose();
    eased.Apply(arm, c.time);
    EXPECT_NEAR(arm.Pose(hand).x, c.position.x, 1e-3f) << c.time;
    EXPECT_NEAR(arm.Pose(hand).y, c.position.y, 1e-3f) << c.time;
    EXPECT_NEAR(arm.Pose(hand).scaleX, c.scale.x, 2e-2f) << c.time;
    EXPECT_NEAR(arm.Pose(hand).scaleY, c.scale.y, 2e-2f) << c.time;
  }
}

TEST(AnimationStateTest, ALoopWrapsAtItsDurationAndASinglePassHoldsItsEnd) {
  auto data = SkeletonData::Parse(kArm);
  Skeleton arm(data);
  int elbow = data->FindBone("elbow");
  AnimationState state(data);
  EXPECT_FALSE(state.SetAnimation("jump", true));
  ASSERT_TRUE(state.SetAnimation("swing", true));

  state.Update(0.25f);
  state.Apply(arm);
  EXPECT_NEAR(arm.Pose(elbow).rotation, 22.5f, 1e-3f);
  state.Update(1.0f);  // 1.25 s: a quarter into the second pass
  state.Apply(arm);
  EXPECT_NEAR(state.AnimationTime(), 0.25f, 1e-5f);
  EXPECT_NEAR(arm.Pose(elbow).rotation, 22.5f, 1e-3f);
  EXPECT_FALSE(state.IsComplete());

  ASSERT_TRUE(state.SetAnimation("swing", false));
  state.Update(1.25f);
  state.Apply(arm);
  EXPECT_TRUE(state.IsComplete());
  EXPECT_NEAR(arm.Pose(elbow).rotation, 90, 1e-3f);

  state.ClearAnimation();
  state.Apply(arm);
  EXPECT_FLOAT_EQ(arm.Pose(elbow).rotation, 0) << "nothing playing: the setup pose";
}

TEST(AnimationStateTest, TheTimeScaleSpeedsUpOrSlowsDownPlaying) {
  auto data = SkeletonData::Parse(kArm);
  Skeleton arm(data);
  AnimationState state(data);
  ASSERT_TRUE(state.SetAnimation("swing", true));
  struct Case {
    float scale;
    float after;  // seconds into the loop after 0.2 s of frames
  };
  for (Case c : {Case{1, 0.2f}, Case{2.5f, 0.5f}, Case{0, 0}, Case{-1, 0.8f}}) {
    state.SetTime(0);
    state.SetTimeScale(c.scale);
    for (int frame = 0; frame < 4; ++frame) state.Update(0.05f);
    EXPECT_NEAR(state.AnimationTime(), c.after, 1e-4f) << "scale " << c.scale;
  }
}

}  // namespace

// Tweens on the manual clock: a play waits its delay, runs its duration on game time shaped by
// its easing and curve, stops at its end and calls its finish handlers; reverse plays, resets,
// loops and the time scale; each kind animates its own property; templates carry them.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/gui/AlphaTween.h"
#include "platform/gui/ColorTween.h"
#include "platform/gui/PositionTween.h"
#include "platform/gui/RotationTween.h"
#include "platform/gui/ScaleTween.h"
#include "unit/gui/GuiFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class TweenTest : public guitest::GuiTest {
 protected:
  // A fade of a fresh widget from 0 to 1, playing when the next frame comes.
  gui::AlphaTween* MakeFade(float duration, float delay = 0) {
    gui::Widget* widget = MakeWidget("_AnswerUIWidget", nullptr, 0);
    auto* tween = widget->gameObject()->AddComponent<gui::AlphaTween>();
    tween->SetFrom(0);
    tween->SetTo(1);
    tween->SetDuration(duration);
    tween->SetDelay(delay);
    widget->SetAlpha(0);
    return tween;
  }
  static float Alpha(const gui::Tween* tween) { return tween->gameObject()->GetComponent<gui::Widget>()->alpha(); }
};

TEST_F(TweenTest, APlayWaitsItsDelayRunsItsDurationAndFinishesOnce) {
  gui::AlphaTween* fade = MakeFade(1.0f, 0.5f);
  int finished = 0;
  fade->AddOnFinished([&] { ++finished; });

  harness.Run(0.5, 0.25);
  EXPECT_FLOAT_EQ(Alpha(fade), 0) << "still in its delay";
  harness.Step(0.25);
  EXPECT_NEAR(Alpha(fade), 0.25f, 1e-5f);
  harness.Step(0.5);
  EXPECT_NEAR(Alpha(fade), 0.75f, 1e-5f);
  EXPECT_TRUE(fade->isPlaying());
  EXPECT_EQ(finished, 0);

  harness.Step(0.5);  // past the end: it stops exactly on the end value
  EXPECT_FLOAT_EQ(Alpha(fade), 1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(fade->enabled());
  harness.Run(1);
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ReversePlaysResetsAndOneShotHandlers) {
  gui::AlphaTween* fade = MakeFade(1.0f, 0.2f);
  int oneShot = 0, every = 0;
  fade->AddOnFinished([&] { ++oneShot; }, true);
  fade->AddOnFinished([&] { ++every; });
  harness.Run(1.3, 0.1);
  ASSERT_FLOAT_EQ(Alpha(fade), 1);

  // Back from the end: the delay is waited again, then it runs down to the start value.
  fade->PlayReverse();
  harness.Step(0.2);
  EXPECT_FLOAT_EQ(Alpha(fade), 1);
  harness.Step(0.5);
  EXPECT_NEAR(Alpha(fade), 0.5f, 1e-5f);
  harness.Step(0.5);
  EXPECT_FLOAT_EQ(Alpha(fade), 0);
  EXPECT_EQ(oneShot, 1);
  EXPECT_EQ(every, 2);

  // Reset to the beginning of a forward play: the start value at once, then the delay again.
  fade->gameObject()->GetComponent<gui::Widget>()->SetAlpha(0.6f);
  fade->SetIsForward(true);
  fade->ResetToBeginning();
  EXPECT_FLOAT_EQ(Alpha(fade), 0);
  fade->PlayForward();
  harness.Step(0.1);
  EXPECT_FLOAT_EQ(Alpha(fade), 0);
  harness.Step(0.35);
  EXPECT_NEAR(Alpha(fade), 0.25f, 1e-5f);
}

TEST_F(TweenTest, LoopsWrapAndPingPongsTurnAtTheEnds) {
  gui::AlphaTween* loop = MakeFade(1.0f);
  loop->SetStyle(gui::TweenStyle::Loop);
  gui::AlphaTween* bounce = MakeFade(1.0f);
  bounce->SetStyle(gui::TweenStyle::PingPong);
  int finished = 0;
  loop->AddOnFinished([&] { ++finished; });
  bounce->AddOnFinished([&] { ++finished; });

  harness.Step(0.75);
  harness.Step(0.5);
  EXPECT_NEAR(Alpha(loop), 0.25f, 1e-5f);
  EXPECT_NEAR(Alpha(bounce), 0.75f, 1e-5f);
  EXPECT_FALSE(bounce->isForward());
  harness.Step(1.0);
  EXPECT_NEAR(Alpha(loop), 0.25f, 1e-5f);
  EXPECT_NEAR(Alpha(bounce), 0.25f, 1e-5f);
  EXPECT_TRUE(bounce->isForward());
  EXPECT_EQ(finished, 0) << "tweens that repeat never finish";
  EXPECT_TRUE(loop->isPlaying() && bounce->isPlaying());
}

TEST_F(TweenTest, GameTimeDrivesTweensUnlessTheyIgnoreTheTimeScale) {
  gui::AlphaTween* game = MakeFade(1.0f);
  gui::AlphaTween* real = MakeFade(1.0f);
  real->SetIgnoreTimeScale(true);
  harness.Step(0.1);  // Start
  float gameBefore = Alpha(game), realBefore = Alpha(real);
  engine::Time::SetTimeScale(0.5f);
  harness.Step(0.4);
  EXPECT_NEAR(Alpha(game) - gameBefore, 0.2f, 1e-5f);
  EXPECT_NEAR(Alpha(real) - realBefore, 0.4f, 1e-5f);

  engine::Time::SetTimeScale(1);
  harness.engine->SetFocus(false);  // no frames without focus, and the time away never counts
  harness.clock->Advance(5);
  harness.engine->SetFocus(true);
  harness.Step(0.1);
  EXPECT_NEAR(Alpha(game) - gameBefore, 0.3f, 1e-5f);
}

TEST_F(TweenTest, EasingsAndCurvesShapeTheProgress) {
  gui::AlphaTween* eased = MakeFade(1.0f);
  eased->SetEasing(gui::Easing::EaseIn);
  gui::AlphaTween* pulse = MakeFade(1.0f);
  // Up to full at the middle and back down: a keyframed shape no easing has.
  pulse->SetCurve(gui::Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
  harness.Step(0.5);
  EXPECT_NEAR(Alpha(eased), 1 - std::cos(0.25f * 3.14159265f), 1e-4f);
  EXPECT_NEAR(Alpha(pulse), 1, 1e-5f);
  harness.Step(0.25);
  EXPECT_NEAR(Alpha(pulse), 0.5f, 1e-5f);
  harness.Step(0.25);
  EXPECT_NEAR(Alpha(pulse), 0, 1e-5f);
}

TEST_F(TweenTest, EachKindAnimatesItsOwnProperty) {
  GameObject* box = MakeWidget("_StrengthTopProgress", nullptr, 0)->gameObject();
  box->GetComponent<gui::Widget>()->SetColor({0, 0, 0, 1});
  gui::ScaleTween* scale = gui::ScaleTween::Begin(*box, 1, {2, 3, 1});
  gui::PositionTween* move = gui::PositionTween::Begin(*box, 1, {100, -50, 0});
  gui::RotationTween* turn = gui::RotationTween::Begin(*box, 1, {0, 0, 90});
  gui::ColorTween* tint = gui::ColorTween::Begin(*box, 1, {1, 0.5f, 0, 0});
  GameObject* window = MakePanel("ShopView", 20, 2)->gameObject();  // no widget: the panel fades
  gui::AlphaTween* fade = gui::AlphaTween::Begin(*window, 1, 0);

  harness.Step(0.5);
  EXPECT_EQ(box->localScale(), (Vec3{1.5f, 2, 1}));
  EXPECT_EQ(box->localPosition(), (Vec3{50, -25, 0}));
  EXPECT_EQ(box->localEulerAngles(), (Vec3{0, 0, 45}));
  EXPECT_EQ(box->GetComponent<gui::Widget>()->color(), (engine::Color{0.5f, 0.25f, 0, 0.5f}));
  EXPECT_FLOAT_EQ(window->GetComponent<gui::Panel>()->alpha(), 0.5f);

  // Begin again from where it is; no time at all applies the value at once.
  gui::ScaleTween::Begin(*box, 0, {1, 1, 1});
  EXPECT_EQ(box->localScale(), Vec3::One());
  EXPECT_FALSE(scale->enabled());
  EXPECT_EQ(box->GetComponents<gui::ScaleTween>().size(), 1u) << "Begin reuses the object's tween";
  for (gui::Tween* t : std::initializer_list<gui::Tween*>{move, turn, tint, fade}) EXPECT_TRUE(t->isPlaying());
}

// A tween started by another component's Update, in the middle of a frame, does not count the
// part of the frame that was over before it started.
TEST_F(TweenTest, AStartInTheMiddleOfAFrameCountsFromTheNextFrame) {
  struct Starter : engine::Component {
    gui::Tween* tween = nullptr;
    void Update() override {
      if (tween) tween->PlayForward(), tween = nullptr;
    }
  };
  auto* starter = Object("Starter", nullptr)->AddComponent<Starter>();
  gui::AlphaTween* fade = MakeFade(1.0f);  // updated after the starter in every frame
  harness.Step(0.1);
  fade->SetEnabled(false);
  fade->ResetToBeginning();
  starter->tween = fade;
  harness.Step(0.3);
  EXPECT_FLOAT_EQ(Alpha(fade), 0);
  harness.Step(0.3);
  EXPECT_NEAR(Alpha(fade), 0.3f, 1e-5f);
}

TEST_F(TweenTest, TemplatesCarryTweensWithTheirSettings) {
  auto window = engine::Template::Parse(R"({
    "name": "WatchVideoView",
    "children": [{"name": "AnimationWidget", "components": [
      {"type": "Widget"},
      {"type": "ScaleTween", "fields": {"from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.3, "delay": 0.1,
        "style": 0, "easing": 7, "curve": [0, 0, 0, 2, 1, 1, 0, 0], "tweenGroup": 2}}]}]})");
  GameObject* view = engine::Instantiate(*window, rootObject);
  auto* pop = view->FindChild("AnimationWidget")->GetComponent<gui::ScaleTween>();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->easing(), gui::Easing::BackOut);
  EXPECT_EQ(pop->tweenGroup(), 2);
  EXPECT_EQ(pop->curve().keys().size(), 2u);
  harness.Run(0.4 + 1e-4, 0.1);
  EXPECT_EQ(pop->gameObject()->localScale(), Vec3::One());
  EXPECT_FALSE(pop->enabled());

  GameObject* copy = engine::Instantiate(*engine::Template::Parse(engine::Template::Capture(*view)->ToJson()));
  auto* again = copy->FindChild("AnimationWidget")->GetComponent<gui::ScaleTween>();
  EXPECT_EQ(again->curve(), pop->curve());
  EXPECT_FLOAT_EQ(again->delay(), 0.1f);
}

}  // namespace

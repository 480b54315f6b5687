// Tween groups start the tweens of one group on an object tree: a button's tap effect played
// again on every tap, a close played in reverse, and one finish for the whole group.
#include <gtest/gtest.h>

#include "platform/gui/AlphaTween.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/TweenGroup.h"
#include "unit/gui/GuiFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class TweenGroupTest : public guitest::GuiTest {
 protected:
  TweenGroupTest() {
    // The coin button's tap effect: a label that pops (group 1) and one that fades (group 1),
    // a tween of another group, and one on a hidden object.
    button = MakeClickable("_AddCoinBtnSprite", nullptr, 0)->gameObject();
    pop = AddScale(MakeWidget("_ClickAddCoinLabel", button, 1)->gameObject(), 1, 0.5f);
    fade = MakeWidget("_CoinAddSpeedLabel", button, 1)->gameObject()->AddComponent<gui::AlphaTween>();
    fade->SetFrom(1), fade->SetTo(0), fade->SetDuration(1), fade->SetTweenGroup(1), fade->SetEnabled(false);
    other = AddScale(MakeWidget("_CoinFreeTimeLabel", button, 1)->gameObject(), 2, 0.5f);
    GameObject* hidden = MakeWidget("_Hidden", button, 1)->gameObject();
    hiddenTween = AddScale(hidden, 1, 0.5f);
    hidden->SetActive(false);
    group = button->AddComponent<gui::TweenGroup>();
    group->SetTweenGroup(1);
  }
  static gui::ScaleTween* AddScale(GameObject* object, int groupNumber, float duration) {
    auto* tween = object->AddComponent<gui::ScaleTween>();
    tween->SetFrom({1, 1, 1}), tween->SetTo({2, 2, 1}), tween->SetDuration(duration);
    tween->SetTweenGroup(groupNumber);
    tween->SetEnabled(false);  // tweens a group plays wait for it
    return tween;
  }
  static float Alpha(gui::Tween* t) { return t->gameObject()->GetComponent<gui::Widget>()->alpha(); }

  GameObject* button = nullptr;
  gui::ScaleTween* pop = nullptr;
  gui::AlphaTween* fade = nullptr;
  gui::ScaleTween* other = nullptr;
  gui::ScaleTween* hiddenTween = nullptr;
  gui::TweenGroup* group = nullptr;
};

TEST_F(TweenGroupTest, APlayStartsTheGroupsTweensOnActiveObjectsOnly) {
  EXPECT_EQ(group->Tweens(), (std::vector<gui::Tween*>{pop, fade}));
  group->PlayForward();
  harness.Step(0.25);
  EXPECT_EQ(pop->gameObject()->localScale(), (Vec3{1.5f, 1.5f, 1}));
  EXPECT_FLOAT_EQ(Alpha(fade), 0.75f);
  EXPECT_FALSE(other->enabled());
  EXPECT_FALSE(hiddenTween->enabled());

  group->SetIncludeChildren(false);
  EXPECT_TRUE(group->Tweens().empty()) << "the button itself has no tween";
}

TEST_F(TweenGroupTest, EveryTapShowsTheEffectAgainAndOneFinishComesForTheWholeGroup) {
  int finished = 0;
  group->AddOnFinished([&] { ++finished; });
  group->PlayForward();
  harness.Run(0.55);
  EXPECT_FALSE(pop->enabled()) << "the pop is over";
  EXPECT_EQ(finished, 0) << "the fade still runs";
  harness.Run(0.6);
  EXPECT_EQ(finished, 1);

  // Played again: the finished tweens start from their beginning.
  group->PlayForward();
  harness.Step(0.25);
  EXPECT_EQ(pop->gameObject()->localScale(), (Vec3{1.5f, 1.5f, 1}));
  EXPECT_FLOAT_EQ(Alpha(fade), 0.75f);

  // Tapped again mid-way: the running fade goes on; only this play's finish counts.
  group->PlayForward();
  harness.Run(0.8);
  EXPECT_EQ(finished, 2);
}

TEST_F(TweenGroupTest, AReversePlayRunsFromTheEndValues) {
  group->PlayReverse();
  EXPECT_EQ(pop->gameObject()->localScale(), (Vec3{2, 2, 1})) << "reset to the end at once";
  harness.Step(0.25);
  EXPECT_EQ(pop->gameObject()->localScale(), (Vec3{1.5f, 1.5f, 1}));
  EXPECT_FLOAT_EQ(Alpha(fade), 0.25f);

  group->ResetToBeginning();
  EXPECT_EQ(pop->gameObject()->localScale(), (Vec3{2, 2, 1}));
}

TEST_F(TweenGroupTest, ATriggerPlaysOnThePointerEventsOfItsObject) {
  group->SetTrigger(gui::TweenTrigger::OnPress);
  gui::Pointer::Press(Pixel({0, 0}));
  harness.Step(0.25);
  EXPECT_EQ(pop->gameObject()->localScale(), (Vec3{1.5f, 1.5f, 1}));
  gui::Pointer::Release(Pixel({0, 0}));  // back the way it came
  harness.Step(0.25);
  EXPECT_EQ(pop->gameObject()->localScale(), Vec3::One());

  group->SetTrigger(gui::TweenTrigger::OnClick);
  gui::Pointer::ClickObject(*button);
  harness.Step(0.25);
  EXPECT_EQ(pop->gameObject()->localScale(), (Vec3{1.5f, 1.5f, 1}));
}

}  // namespace

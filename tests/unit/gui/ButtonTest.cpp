// Buttons with a duration change their looks through their own tweens: the hover and press
// looks ease in, the normal look comes back exactly, and tween groups leave those tweens alone.
#include <gtest/gtest.h>

#include "platform/gui/Button.h"
#include "platform/gui/ColorTween.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/TweenGroup.h"
#include "unit/gui/GuiFixture.h"

namespace {

using engine::Color;
using engine::Vec3;

class ButtonTest : public guitest::GuiTest {
 protected:
  ButtonTest() {
    widget = MakeClickable("_ShopBtn", nullptr, 0);
    widget->SetColor({1, 0.5f, 0, 1});
    button = widget->gameObject()->AddComponent<gui::Button>();
    button->SetDuration(0.2f);
    harness.Step();
  }
  static void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
  }

  gui::Widget* widget = nullptr;
  gui::Button* button = nullptr;
};

TEST_F(ButtonTest, ThePressedLookEasesInOverTheDuration) {
  gui::Pointer::Press(Pixel({0, 0}));
  EXPECT_EQ(button->state(), gui::ButtonState::Pressed);
  ExpectColor(widget->color(), {1, 0.5f, 0, 1});  // nothing has moved yet
  harness.Step(0.1);
  ExpectColor(widget->color(), {0.9f, 0.45f, 0, 1});
  harness.Step(0.1);
  ExpectColor(widget->color(), {0.8f, 0.4f, 0, 1});
}

TEST_F(ButtonTest, LeavingHalfWayReturnsToTheNormalLookNotTheHalfWayOne) {
  gui::Pointer::Press(Pixel({0, 0}));
  harness.Step(0.1);
  gui::Pointer::Release(Pixel({300, 300}));  // off the button: back to normal
  harness.Step(0.05);
  gui::Pointer::Press(Pixel({0, 0}));  // pressed again on the way back
  harness.Run(0.3, 0.05);
  ExpectColor(widget->color(), {0.8f, 0.4f, 0, 1});
  gui::Pointer::Release(Pixel({300, 300}));
  harness.Run(0.3, 0.05);
  ExpectColor(widget->color(), {1, 0.5f, 0, 1});
  EXPECT_EQ(widget->gameObject()->localScale(), Vec3::One());
}

TEST_F(ButtonTest, ItsOwnTweensStayOutOfTweenGroupsAndHidingShowsTheNormalLookAtOnce) {
  auto* group = widget->gameObject()->AddComponent<gui::TweenGroup>();
  group->SetTweenGroup(gui::Tween::kFeedbackGroup);
  gui::Pointer::Press(Pixel({0, 0}));
  harness.Step(0.1);
  EXPECT_EQ(widget->gameObject()->GetComponents<gui::ColorTween>().size(), 1u);
  EXPECT_TRUE(group->Tweens().empty());

  widget->gameObject()->SetActive(false);  // its window closes while the button is held
  ExpectColor(widget->color(), {1, 0.5f, 0, 1});
  widget->gameObject()->SetActive(true);
  harness.Run(0.3, 0.05);
  EXPECT_EQ(button->state(), gui::ButtonState::Normal);
  ExpectColor(widget->color(), {1, 0.5f, 0, 1});
}

}  // namespace

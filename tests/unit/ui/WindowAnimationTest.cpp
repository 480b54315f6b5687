// Open and close animations on the manual clock: tween timing and curves, the close step that
// waits for the last close tween, the accumulating close callbacks, the curve tables and the
// model lists as template fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/Widget.h"
#include "ui/AnimCurveUtil.h"
#include "ui/TweenCurveUtil.h"
#include "ui/UiComponents.h"
#include "ui/WindowAnimation.h"
#include "unit/ui/RecordingWindow.h"

namespace {

using uitest::Count;
using uitest::RecordingWindow;

// Step length in seconds for the Run calls. It is shorter than the shortest tween here (0.1 s), so
// tweens are also seen part way.
constexpr double kFrame = 0.05;

// Sets just the fields the tests vary and leaves the rest, the curve included, at their defaults.
// A later Init overwrites the duration given here.
WindowAnimModel Model(engine::GameObject* object, TweenType type, float delay, float duration) {
  WindowAnimModel model;
  model.tweenObj = object;
  model.animType = type;
  model.startDelay = delay;
  model.duration = duration;
  return model;
}

class WindowAnimationTest : public uitest::UiTest {
 protected:
  // A window whose object carries the animation; the widget child is what it animates.
  RecordingWindow* CreateAnimatedWindow() {
    // Attaching a window runs its creation hooks inside AddComponent, so the child and the
    // WindowAnimation are put in place before it.
    engine::GameObject* root = engine::GameObject::Create("Window");
    widget = engine::GameObject::Create("AnimationWidget", root);
    animation = root->AddComponent<WindowAnimation>();
    return root->AddComponent<RecordingWindow>();
  }
  // Both are set by CreateAnimatedWindow and stay null in tests that build their own tree. The
  // scene owns the objects, so neither pointer may be used once the window's object is freed.
  engine::GameObject* widget = nullptr;
  WindowAnimation* animation = nullptr;
};

TEST_F(WindowAnimationTest, TheOpenScaleFollowsTheBombCurveAfterItsDelay) {
  // A static switch, so it can be set before the window instance exists.
  RecordingWindow::nextOpenAnima = true;
  RecordingWindow* window = CreateAnimatedWindow();
  // The 2 s is a decoy that Init replaces by 0.3 s, while the 0.1 s delay stays. The tween
  // therefore runs from 0.1 s to 0.4 s, with its middle at 0.25 s.
  WindowAnimModel pop = Model(widget, TweenType::Scale, 0.1f, 2);
  pop.Init();  // 0.3 s along "Bomb"
  animation->OpenWindowModels() = {pop};
  gui::Curve bomb = *TweenCurveUtil::Instance().GetAnimCurveByName(TweenCurveType::Bomb);

  window->ShowWindow(nullptr);
  // The start scale applies as soon as the window is shown, not when the delay is over; otherwise
  // the widget would stand at full size for 0.1 s and then jump to zero.
  EXPECT_EQ(widget->localScale(), (engine::Vec3{0, 0, 0}));
  Step(0.1);  // the delay
  EXPECT_NEAR(widget->localScale().x, 0, 1e-3);
  Step(0.15);  // halfway
  EXPECT_NEAR(widget->localScale().x, bomb.Evaluate(0.5f), 1e-3);
  // Bomb overshoots: halfway through, the widget is already larger than its final size.
  EXPECT_GT(widget->localScale().x, 1.0f);
  Step(0.15);
  // The model's scales have two components, so z ends at 0 and not at 1.
  EXPECT_EQ(widget->localScale(), (engine::Vec3{1, 1, 0}));
  // One frame after the end value is reached, the tween component has removed itself from the
  // widget.
  Step(kFrame);
  EXPECT_EQ(widget->GetComponent<gui::ScaleTween>(), nullptr);
}

TEST_F(WindowAnimationTest, ClosingWithAnimationWaitsForTheLastCloseTween) {
  RecordingWindow::nextCloseAnima = true;
  RecordingWindow* window = CreateAnimatedWindow();
  // The handle turns false when the object is freed, so the checks after the close need not touch
  // a dangling pointer.
  engine::Handle<engine::GameObject> object(window->gameObject());
  engine::GameObject* fade = engine::GameObject::Create("Fade", object.Get());
  fade->AddComponent<gui::Widget>();
  // A model ends at its delay plus its duration: 0 + 0.2 = 0.2 s for the scale and 0.1 + 0.3 = 0.4
  // s for the fade. The close has to wait for the later end, not for the first one or the longest
  // delay.
  animation->CloseWindowModels() = {Model(widget, TweenType::Scale, 0, 0.2f),
                                    Model(fade, TweenType::Alpha, 0.1f, 0.3f)};
  window->ShowWindow(nullptr);

  window->DestroyWindow();
  Run(0.3, kFrame);  // the scale has ended (0.2 s), the fade not yet (0.4 s)
  EXPECT_EQ(RecordingWindow::closedCount, 0);
  // While the close tweens run, the window is still a live subscriber and can receive messages.
  EXPECT_TRUE(Listened(MessageName::CoinChangeAction));
  EXPECT_TRUE(object);

  Run(0.15, kFrame);  // the fade ends: closed, unsubscribed and freed in that frame
  EXPECT_EQ(RecordingWindow::closedCount, 1);
  EXPECT_FALSE(Listened(MessageName::CoinChangeAction));
  EXPECT_FALSE(object);
  Send(MessageName::CoinChangeAction);
}

TEST_F(WindowAnimationTest, AHideWithAnimationHidesAtTheEndButRunsItsActionAtOnce) {
  RecordingWindow::nextCloseAnima = true;
  RecordingWindow* window = CreateAnimatedWindow();
  animation->CloseWindowModels() = {Model(widget, TweenType::Position, 0, 0.2f)};
  // CloseWindowModels returns a reference to the component's own list, so this changes the stored
  // model.
  animation->CloseWindowModels()[0].positionTo = {0, -300, 0};
  window->ShowWindow(nullptr);

  bool action = false;
  window->HideWindow([&] { action = true; });
  EXPECT_TRUE(action);
  // The action has already run, yet the window is still shown, so an action passed to HideWindow
  // can't count on the window being gone.
  EXPECT_TRUE(window->IsShown());
  Run(0.3, kFrame);
  EXPECT_FALSE(window->IsShown());
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_EQ(widget->localPosition(), (engine::Vec3{0, -300, 0}));
  // Hiding plays the close models too, but it must not end in the destroy hook.
  EXPECT_EQ(Count(window->hooks, "OnDestroyWindow"), 0);
}

TEST_F(WindowAnimationTest, CloseCallbacksAccumulateAndInactiveObjectsAreSkipped) {
  engine::GameObject* root = engine::GameObject::Create("Window");
  engine::GameObject* shown = engine::GameObject::Create("Shown", root);
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", root);
  hidden->SetActive(false);
  auto* anim = root->AddComponent<WindowAnimation>();
  // The inactive object comes first, which shows that skipping it does not stop the models after
  // it.
  anim->CloseWindowModels() = {Model(hidden, TweenType::Alpha, 0, 0.1f), Model(shown, TweenType::Rotate, 0, 0.1f)};
  int first = 0, second = 0;

  anim->PlayCloseWindowAnim([&] { ++first; });
  Run(0.2, kFrame);
  EXPECT_EQ(first, 1);
  // One of the two models was skipped, so the number of tweens to wait for is 1. Counting the
  // hidden one would leave the close waiting for a tween that never runs.
  EXPECT_EQ(anim->TotalFinishAnimNum(), 1);

  anim->PlayCloseWindowAnim([&] { ++second; });
  Run(0.2, kFrame);
  // The second play adds its callback to the stored one, so both run: first goes from 1 to 2 and
  // second from 0 to 1.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
  // Each play had one live tween, and the count of 2 shows that it carries over from play to play.
  EXPECT_EQ(anim->CloseFinishNum(), 2);

  // Setting null drops the callbacks gathered so far; without it the next play would raise first
  // to 3. A play with a null callback must also be harmless.
  anim->SetCloseAnimFinishCallBack(nullptr);
  anim->PlayCloseWindowAnim(nullptr);
  Run(0.2, kFrame);
  EXPECT_EQ(first, 2);
}

TEST_F(WindowAnimationTest, OpenCallbacksRunPerIndexAndASecondOneIsRefused) {
  engine::GameObject* root = engine::GameObject::Create("Window");
  auto* anim = root->AddComponent<WindowAnimation>();
  anim->OpenWindowModels() = {Model(root, TweenType::Alpha, 0, 0.1f), Model(root, TweenType::Scale, 0, 0.3f)};
  std::vector<std::string> calls;
  // The index is the model's position in the open list, so 1 means the scale tween.
  anim->SetAnimaCallBakcByIndex(1, [&] { calls.push_back("scale"); });
  // The capture starts after the accepted registration, so the one error counted belongs to the
  // refused one.
  engine::LogCapture log;
  anim->SetAnimaCallBakcByIndex(1, [&] { calls.push_back("refused"); });
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

  anim->PlayOpenWindowAnim();
  Run(0.2, kFrame);
  // At 0.2 s the alpha tween of index 0 has ended (0.1 s), but the callback belongs to index 1,
  // which ends at 0.3 s.
  EXPECT_TRUE(calls.empty());
  Run(0.2, kFrame);
  EXPECT_EQ(calls, std::vector<std::string>{"scale"});
}

TEST_F(WindowAnimationTest, InitGivesEachTypeItsAuthoringDefaults) {
  auto line = TweenCurveUtil::Instance().GetAnimCurveByName(TweenCurveType::Line);
  auto bomb = TweenCurveUtil::Instance().GetAnimCurveByName(TweenCurveType::Bomb);
  ASSERT_TRUE(line && bomb);
  struct Case {
    TweenType type;
    gui::Curve curve;
  } cases[] = {
      {TweenType::Alpha, *line}, {TweenType::Scale, *bomb}, {TweenType::Rotate, {}}, {TweenType::Position, {}}};
  for (const Case& c : cases) {
    // The duration and the end values set here all differ from the defaults, so whatever Init
    // overwrites shows up. The object is null because Init works on the model's values alone.
    WindowAnimModel model = Model(nullptr, c.type, 0, 2);
    model.alphaTo = 0;
    model.scaleTo = {3, 3};
    model.Init();
    EXPECT_FLOAT_EQ(model.duration, 0.3f);
    // Rotate and Position are left with an empty curve.
    EXPECT_EQ(model.curve, c.curve) << static_cast<int>(c.type);
    // Init resets only the end value of the model's own type: an Alpha model gets 1 back, the
    // other types keep the 0.
    EXPECT_EQ(model.alphaTo, c.type == TweenType::Alpha ? 1 : 0);
    EXPECT_EQ(model.scaleTo, (c.type == TweenType::Scale ? engine::Vec2{1, 1} : engine::Vec2{3, 3}));
  }
}

TEST_F(WindowAnimationTest, BothCurveTablesNameTheirCurves) {
  for (std::string_view name : {TweenCurveType::Bomb, TweenCurveType::Line, TweenCurveType::ReverseBomb})
    EXPECT_TRUE(TweenCurveUtil::Instance().GetAnimCurveByName(name)) << name;
  for (std::string_view name :
       {AnimCurveType::Bomb, AnimCurveType::Line, AnimCurveType::Spin, AnimCurveType::Bomb2, AnimCurveType::Bomb3})
    EXPECT_TRUE(AnimCurveUtil::GetAnimCurveByName(name)) << name;
  // The two tables are separate: Spin exists in the AnimCurveUtil table only.
  EXPECT_FALSE(TweenCurveUtil::Instance().GetAnimCurveByName("Spin"));
  // Names are matched case-sensitively.
  EXPECT_FALSE(AnimCurveUtil::GetAnimCurveByName("bomb"));
  EXPECT_FLOAT_EQ(TweenCurveUtil::Instance().GetAnimCurveByName("Line")->Evaluate(0.25f), 0.25f);
}

TEST_F(WindowAnimationTest, ACurveTableTakesTheFirstEntryOfANameAndRejectsBadText) {
  auto table = TweenCurveConfig::Parse(R"({"anims": [
      {"animCurveName": "Bomb", "curve": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
      {"animCurveName": "Bomb", "curve": [{"time": 0, "value": 0}, {"time": 1, "value": 5}]}]})");
  // The value at time 1 is 2 in the first entry and 5 in the second, so it tells which one was
  // taken.
  EXPECT_FLOAT_EQ(table.GetAnimCurveByName("Bomb")->Evaluate(1), 2);
  // In turn: empty text, a list that is a number, an entry without a name, and a curve that is not
  // a list.
  for (const char* bad : {"", R"({"anims": 3})", R"({"anims": [{"curve": []}]})",
                          R"({"anims": [{"animCurveName": "X", "curve": "no"}]})"})
    EXPECT_THROW(AnimCurveConfig::Parse(bad), gui::CurveError) << bad;
}

TEST_F(WindowAnimationTest, TheModelListsTravelInTemplates) {
  RegisterUiComponents();
  engine::GameObject* root = engine::GameObject::Create("Window");
  engine::GameObject* child = engine::GameObject::Create("Panel", root);
  auto* anim = root->AddComponent<WindowAnimation>();
  WindowAnimModel pop = Model(child, TweenType::Scale, 0.1f, 0.4f);
  pop.curve = gui::Curve::EaseInOut();
  pop.scaleFrom = {0.5f, 0.25f};
  // One model points to a child and the other to the root itself, so both kinds of object
  // reference go through the template.
  WindowAnimModel move = Model(root, TweenType::Position, 0, 0.2f);
  move.positionFrom = {1, 2, 3};
  anim->OpenWindowModels() = {pop, move};
  anim->CloseWindowModels() = {move};

  // Going through JSON text and back checks the written form too, not just the captured data in
  // memory.
  auto stored = engine::Template::Parse(engine::Template::Capture(*root)->ToJson());
  engine::GameObject* copy = engine::Instantiate(*stored);
  auto& open = copy->GetComponent<WindowAnimation>()->OpenWindowModels();
  ASSERT_EQ(open.size(), 2u);
  // References must lead into the new copy; one still pointing at the original tree would animate
  // the wrong window.
  EXPECT_EQ(open[0].tweenObj.Get(), copy->FindChild("Panel"));
  EXPECT_EQ(open[0].animType, TweenType::Scale);
  EXPECT_FLOAT_EQ(open[0].startDelay, 0.1f);
  EXPECT_EQ(open[0].curve, gui::Curve::EaseInOut());
  EXPECT_EQ(open[0].scaleFrom, (engine::Vec2{0.5f, 0.25f}));
  EXPECT_EQ(open[1].tweenObj.Get(), copy);
  // An unset curve stays empty when stored and is not replaced by a default.
  EXPECT_TRUE(open[1].curve.empty());
  EXPECT_EQ(open[1].positionFrom, (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(copy->GetComponent<WindowAnimation>()->CloseWindowModels().size(), 1u);
}

}  // namespace

/*
 * Turns lists of tween models into running tweens and reports when they have ended. PlayWindowAnim
 * hands each usable model to StartTween, which puts the object in its start state, adds a tween
 * and hooks its end; the hook leads to OnTweenFinished, where the ends of a close are counted
 * against the number started. isOpenAnim is shared between plays and is read when a tween ends,
 * not when it starts. An open callback must be set before the list plays, as it is looked up when
 * its tween starts.
 */
#include "ui/WindowAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/AlphaTween.h"
#include "platform/gui/PositionTween.h"
#include "platform/gui/RotationTween.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/Widget.h"

void WindowAnimation::VisitFields(engine::FieldVisitor& v) {
  WindowAnimModel::VisitList(v, "_OpenWindowModels", _OpenWindowModels);
  WindowAnimModel::VisitList(v, "_CloseWindowModels", _CloseWindowModels);
}

void WindowAnimation::PlayOpenWindowAnim() { PlayWindowAnim(_OpenWindowModels, true); }

void WindowAnimation::PlayCloseWindowAnim(Callback callback) {
  if (callback) CloseAnimFinish.push_back(std::move(callback));
  PlayWindowAnim(_CloseWindowModels, false);
}

void WindowAnimation::PlayWindowAnim(const std::vector<WindowAnimModel>& list, bool isOpen) {
  // Returns before isOpenAnim changes, so an empty list leaves the direction of tweens still
  // running as it was.
  if (list.empty()) return;
  isOpenAnim = isOpen;
  // A copy: a callback may change the lists while they play.
  std::vector<WindowAnimModel> models = list;
  for (size_t i = 0; i < models.size(); ++i) {
    const WindowAnimModel& model = models[i];
    // A skipped model still uses up its index: with no object at 1, the callback for 2 stays with
    // the third model.
    if (!model.tweenObj) continue;
    Callback callback;
    if (isOpen) {
      if (auto it = openAnimCallbacks.find(static_cast<int>(i)); it != openAnimCallbacks.end()) callback = it->second;
    } else {
      if (!model.tweenObj->activeInHierarchy()) continue;
      // Counted after both skips, so three close models with one inactive object add 2.
      ++totalFinishAnimNum;
    }
    StartTween(model, std::move(callback));
  }
}

namespace {

template <class T, class V>
T& AddTween(engine::GameObject& object, const WindowAnimModel& model, V from, V to) {
  T& tween = *object.AddComponent<T>();
  tween.SetFrom(from);
  tween.SetTo(to);
  tween.SetDuration(model.duration);
  tween.SetDelay(model.startDelay);
  tween.SetCurve(model.curve);
  tween.SetStyle(gui::TweenStyle::Once);
  return tween;
}

}  // namespace

void WindowAnimation::StartTween(const WindowAnimModel& model, Callback callback) {
  engine::GameObject& object = *model.tweenObj;
  gui::Tween* tween = nullptr;
  switch (model.animType) {
    case TweenType::Alpha:
      if (auto* widget = object.GetComponent<gui::Widget>()) widget->SetAlpha(model.alphaFrom);
      tween = &AddTween<gui::AlphaTween>(object, model, model.alphaFrom, model.alphaTo);
      break;
    case TweenType::Scale:
      object.SetLocalScale({model.scaleFrom.x, model.scaleFrom.y, 0});
      tween = &AddTween<gui::ScaleTween>(object, model, engine::Vec3{model.scaleFrom.x, model.scaleFrom.y, 0},
                                         engine::Vec3{model.scaleTo.x, model.scaleTo.y, 0});
      break;
    case TweenType::Rotate:
      object.SetLocalEulerAngles(model.rotateFrom);
      tween = &AddTween<gui::RotationTween>(object, model, model.rotateFrom, model.rotateTo);
      break;
    case TweenType::Position:
      object.SetLocalPosition(model.positionFrom);
      tween = &AddTween<gui::PositionTween>(object, model, model.positionFrom, model.positionTo);
      break;
  }
  if (!tween) return;
  // Handles, as the component or the tween may be gone when the end is reported; without the
  // component the callback still runs, but nothing is counted.
  engine::Handle<WindowAnimation> self(this);
  engine::Handle<gui::Tween> own(tween);
  tween->AddOnFinished(
      [self, own, callback = std::move(callback)] {
        if (self)
          self->OnTweenFinished(callback);
        else if (callback)
          callback();
        engine::Object::Destroy(own.Get());
      },
      true);
  tween->PlayForward();
}

void WindowAnimation::OnTweenFinished(const Callback& callback) {
  if (!isOpenAnim) {
    ++closeFinishNum;
    // Both counters keep growing: two closes of 2 tweens each, one after the other, match at 2 and
    // then at 4. The callbacks are copied first, so one may append to or clear the list while it
    // is walked.
    if (closeFinishNum == totalFinishAnimNum)
      for (const Callback& finish : std::vector(CloseAnimFinish))
        if (finish) finish();
  }
  if (callback) callback();
}

void WindowAnimation::SetAnimaCallBakcByIndex(int index, Callback callback) {
  if (!openAnimCallbacks.emplace(index, std::move(callback)).second)
    engine::Log::Error("window animation callback already set for index ", index);
}

void WindowAnimation::SetCloseAnimFinishCallBack(Callback callback) {
  CloseAnimFinish.clear();
  if (callback) CloseAnimFinish.push_back(std::move(callback));
}

// An empty callback is stored here too; OnTweenFinished tests each one before calling it.
void WindowAnimation::CloseAnimFinishCallBack(Callback callback) { CloseAnimFinish.push_back(std::move(callback)); }

void WindowAnimation::Init() {
  for (WindowAnimModel& model : _OpenWindowModels) model.Init();
}

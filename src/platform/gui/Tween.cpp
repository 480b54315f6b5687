/*
 * Moves a linear progress between 0 and 1 with the frame time and hands its shaped value to
 * OnSample. Starting from a resting end arms the delay; Update waits it out, lets Advance step the
 * progress, samples the result and calls Finish when a tween played once reaches its end.
 */
#include "platform/gui/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"

namespace gui {

void Tween::Play(bool forward) {
  forward_ = forward;
  if (!enabled()) {
    SetEnabled(true);  // OnEnable arms the delay when the object is active
    return;
  }
  // A tween turned round midway goes on from where it is without a delay: at progress 0.4, a
  // reverse play runs back from 0.4.
  if (AtRestingEnd()) Arm();
}

void Tween::ResetToBeginning() {
  progress_ = forward_ ? 0.0f : 1.0f;
  Sample(progress_, false);
  Arm();
}

void Tween::Sample(float progress, bool isFinished) {
  float t = ApplyEasing(easing_, progress);
  if (!curve_.empty()) t = curve_.Evaluate(t);
  OnSample(t, isFinished);
}

bool Tween::isPlaying() const { return isActiveAndEnabled(); }

void Tween::AddOnFinished(std::function<void()> handler, bool oneShot) {
  onFinished_.push_back({std::move(handler), oneShot});
}

void Tween::OnEnable() {
  if (AtRestingEnd()) Arm();
}

void Tween::Arm() {
  waiting_ = true;
  waited_ = 0;
  armedFrame_ = engine::Time::frameCount();
}

void Tween::Update() {
  if (engine::Time::frameCount() == armedFrame_) return;
  float seconds = ignoreTimeScale_ ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (waiting_) {
    waited_ += seconds;
    if (waited_ < delay_) return;
    // The time past the delay goes to the tween: a delay of 0.5 with 0.52 waited leaves 0.02 s to
    // advance.
    seconds = waited_ - delay_;
    waiting_ = false;
  }
  bool finished = Advance(seconds);
  Sample(progress_, finished);
  if (finished) Finish();
}

bool Tween::Advance(float seconds) {
  if (duration_ <= 0) {
    progress_ = forward_ ? 1.0f : 0.0f;
    return style_ == TweenStyle::Once;
  }
  float step = seconds / duration_;
  if (style_ == TweenStyle::PingPong) {
    // Unfolded, a back-and-forth is a walk along a line of period 2: 0..1 forward, 1..2 back.
    float walked = std::fmod((forward_ ? progress_ : 2 - progress_) + step, 2.0f);
    // Progress 0.9 forward with a step of 0.3 walks to 1.2: past 1, so the tween turns and stands
    // at 0.8.
    forward_ = walked <= 1;
    progress_ = forward_ ? walked : 2 - walked;
    return false;
  }
  float p = progress_ + (forward_ ? step : -step);
  if (style_ == TweenStyle::Loop) {
    // Wraps both ways: 1.2 becomes 0.2 and, in reverse, -0.2 becomes 0.8.
    progress_ = p - std::floor(p);
    return false;
  }
  progress_ = std::clamp(p, 0.0f, 1.0f);
  return forward_ ? p >= 1 : p <= 0;
}

void Tween::Finish() {
  // Disabled first, so that a handler may play the tween again.
  SetEnabled(false);
  // Called from a copy, with the one-shot handlers already dropped from the list, so a handler may
  // add others while the loop runs.
  std::vector<Handler> handlers = onFinished_;
  std::erase_if(onFinished_, [](const Handler& h) { return h.oneShot; });
  for (Handler& handler : handlers)
    if (handler.call) handler.call();
}

void Tween::Restart(float duration) {
  duration_ = duration;
  delay_ = 0;
  style_ = TweenStyle::Once;
  easing_ = Easing::Linear;
  curve_ = Curve();
  forward_ = true;
  progress_ = 0;
  if (duration <= 0) {
    // With no time to animate in, the end value is applied at once and the finish handlers are not
    // called.
    Sample(1, true);
    progress_ = 1;
    SetEnabled(false);
    return;
  }
  Arm();
  SetEnabled(true);
}

void Tween::VisitFields(engine::FieldVisitor& v) {
  v.Field("delay", delay_);
  v.Field("duration", duration_);
  v.Field("style", style_);
  v.Field("easing", easing_);
  // The visitor sees the curve as a list of numbers; building it back takes over what the visitor
  // changed.
  std::vector<float> curve = curve_.ToNumbers();
  v.Field("curve", curve);
  curve_ = Curve::FromNumbers(curve);
  v.Field("ignoreTimeScale", ignoreTimeScale_);
  v.Field("tweenGroup", tweenGroup_);
}

}  // namespace gui

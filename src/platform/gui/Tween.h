// Tween: the base of the components that animate one property of their own object (alpha,
// scale, position, rotation, colour) from a start value to an end value. A tween plays while it
// is enabled: after its delay it runs for its duration, shaped by an easing and an optional
// curve, forward or in reverse, once, in a loop or back and forth. A tween played once stops
// (disables itself) at its end and then calls its finish handlers. Time is game time, so a
// paused or scaled game slows it, unless it is marked to ignore the time scale.
//
// Timing: the delay is waited whenever a play starts from the resting end of its direction; the
// frame a tween is started in does not advance it (the time before the start is not its own).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Curve.h"
#include "platform/gui/Easing.h"

namespace gui {

enum class TweenStyle { Once = 0, Loop = 1, PingPong = 2 };

class Tween : public engine::Component {
 public:
  // Tween groups never start tweens of this group: buttons animate their looks with them.
  static constexpr int kFeedbackGroup = -1;

  // --- settings (seconds)
  float delay() const { return delay_; }
  void SetDelay(float seconds) { delay_ = seconds; }
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  TweenStyle style() const { return style_; }
  void SetStyle(TweenStyle style) { style_ = style; }
  Easing easing() const { return easing_; }
  void SetEasing(Easing easing) { easing_ = easing; }
  // Applied after the easing; empty keeps the eased progress.
  const Curve& curve() const { return curve_; }
  void SetCurve(Curve curve) { curve_ = std::move(curve); }
  bool ignoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
  // The group a TweenGroup starts this tween with.
  int tweenGroup() const { return tweenGroup_; }
  void SetTweenGroup(int group) { tweenGroup_ = group; }

  // --- playing
  // Plays toward the end (forward) or toward the start; enables the tween.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Back to the start of the current direction (the start value, or the end value when playing
  // in reverse), applied at once; the delay will be waited again.
  void ResetToBeginning();
  // Applies the value at this linear progress (0: start, 1: end).
  void Sample(float progress, bool isFinished);
  // Linear progress through the tween, 0..1, delay excluded.
  float progress() const { return progress_; }
  // The direction of the next play or reset; Play sets it too.
  bool isForward() const { return forward_; }
  void SetIsForward(bool forward) { forward_ = forward; }
  // Enabled on an active object: running or waiting out its delay (one played once stops
  // being so at its end).
  bool isPlaying() const;

  // --- finish handlers (only tweens played once finish), called in the order added
  void AddOnFinished(std::function<void()> handler, bool oneShot = false);
  void ClearOnFinished() { onFinished_.clear(); }

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void Update() override;
  // Applies the shaped progress (may leave 0..1 with overshooting easings and curves).
  virtual void OnSample(float factor, bool isFinished) = 0;
  // For Begin: duration, once, linear, forward from the current value, playing now.
  void Restart(float duration);

  static float Lerp(float from, float to, float t) { return from + (to - from) * t; }
  // The object's first tween of type T outside the feedback group, added when it has none.
  template <class T>
  static T& Obtain(engine::GameObject& object) {
    for (T* tween : object.GetComponents<T>())
      if (tween->tweenGroup() != kFeedbackGroup) return *tween;
    return *object.AddComponent<T>();
  }

 private:
  struct Handler {
    std::function<void()> call;
    bool oneShot = false;
  };
  bool AtRestingEnd() const { return forward_ ? progress_ <= 0 : progress_ >= 1; }
  // Waits the delay again and leaves the current frame's time out.
  void Arm();
  // Advances the progress by a step of time; true when a tween played once reached its end.
  bool Advance(float seconds);
  void Finish();

  float delay_ = 0;
  float duration_ = 1;
  TweenStyle style_ = TweenStyle::Once;
  Easing easing_ = Easing::Linear;
  Curve curve_;
  bool ignoreTimeScale_ = false;
  int tweenGroup_ = 0;
  std::vector<Handler> onFinished_;

  float progress_ = 0;
  bool forward_ = true;
  // Waiting out the delay (read live, so a delay set after the start still counts).
  bool waiting_ = false;
  float waited_ = 0;
  int64_t armedFrame_ = -1;
};

}  // namespace gui

// ValueTween: what every tween of one value shares: the start and end values, the call that
// starts a tween of an object towards a value, the sampling and the serialized fields.
// `Derived` reads and writes its value (value(), SetValue()); it mixes two values by Mix(), a
// straight blend unless it declares its own.
#pragma once

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Tween.h"

namespace gui {

template <class Derived, class T>
class ValueTween : public Tween {
 public:
  T from() const { return from_; }
  void SetFrom(T value) { from_ = value; }
  T to() const { return to_; }
  void SetTo(T value) { to_ = value; }
  void SetStartToCurrentValue() { from_ = Self().value(); }
  void SetEndToCurrentValue() { to_ = Self().value(); }

  // Tweens the object from its current value to `target` over `duration` seconds, with the
  // object's first such tween (added when it has none); 0 seconds applies it at once.
  static Derived* Begin(engine::GameObject& object, float duration, T target) {
    Derived& tween = Obtain<Derived>(object);
    tween.from_ = tween.value();
    tween.to_ = target;
    tween.Restart(duration);
    return &tween;
  }

  void VisitFields(engine::FieldVisitor& v) override {
    Tween::VisitFields(v);
    v.Field("from", from_);
    v.Field("to", to_);
  }

 protected:
  explicit ValueTween(T initial) : from_(initial), to_(initial) {}
  static T Mix(T a, T b, float t) { return a + (b - a) * t; }
  void OnSample(float factor, bool) override { Self().SetValue(Derived::Mix(from_, to_, factor)); }

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
  const Derived& Self() const { return static_cast<const Derived&>(*this); }

  T from_;
  T to_;
};

}  // namespace gui

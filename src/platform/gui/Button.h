// Button: the press, hover and disabled looks of a clickable object, and its click handlers.
// Needs a BoxCollider on its object; the look goes to the widget of the target object (its own
// object by default): the colour it had in the normal state, times the state's tint, and its
// scale times the state's scale. A button is enabled while it and its collider are; disabling
// the collider (as the game does for buttons it cannot afford) shows the disabled look.
// With a duration, the looks change through the button's own colour and scale tweens on the
// target (in the feedback group, so tween groups leave them alone); without one, at once.
// Enabling and disabling the button show its look at once.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/gui/PointerHandler.h"

namespace gui {

class ColorTween;
class ScaleTween;
class Widget;

enum class ButtonState { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

class Button : public engine::Component, public PointerHandler {
 public:
  ButtonState state() const { return state_; }
  // Its collider's enabled flag, shown as the normal or the disabled look.
  bool isEnabled() const;
  void SetIsEnabled(bool enabled);

  engine::Handle<engine::GameObject> tweenTarget() const { return tweenTarget_; }
  void SetTweenTarget(engine::GameObject* target);
  // Seconds a change of look takes; 0 switches at once.
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }

  // --- click handlers, called in the order added
  void AddOnClick(std::function<void()> handler) { onClick_.push_back(std::move(handler)); }
  void ClearOnClick() { onClick_.clear(); }

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerHover(bool isOver) override;
  void OnPointerPress(bool isPressed) override;
  void OnPointerClick() override;

 private:
  void SetState(ButtonState state, bool instant = false);
  // The state that the flags and the collider call for.
  void Refresh(bool instant = false);
  engine::GameObject* Target() const;
  void ShowLook(engine::GameObject& target, Widget* widget, engine::Color color, engine::Vec3 scale, bool instant);
  // Stops the feedback tweens where they are (the look is about to be set directly).
  void StopTweens();
  // True while a change of look is still on its way.
  bool IsChangingLook() const;

  engine::Handle<engine::GameObject> tweenTarget_;
  engine::Color hoverTint_{1, 1, 1, 1};
  engine::Color pressedTint_{0.8f, 0.8f, 0.8f, 1};
  engine::Color disabledTint_{0.5f, 0.5f, 0.5f, 1};
  engine::Vec3 hoverScale_ = engine::Vec3::One();
  engine::Vec3 pressedScale_ = engine::Vec3::One();
  float duration_ = 0;
  std::vector<std::function<void()>> onClick_;
  engine::Handle<ColorTween> colorTween_;
  engine::Handle<ScaleTween> scaleTween_;

  ButtonState state_ = ButtonState::Normal;
  // The look of the normal state, taken when the button leaves it.
  engine::Color normalColor_;
  engine::Vec3 normalScale_ = engine::Vec3::One();
  bool hovered_ = false;
  bool pressed_ = false;
  bool wasEnabled_ = true;
};

}  // namespace gui

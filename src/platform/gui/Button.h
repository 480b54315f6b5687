// Button: the press, hover and disabled looks of a clickable object, and its click handlers.
// Needs a BoxCollider on its object; the look goes to the widget of the target object (its own
// object by default): the colour it had in the normal state, times the state's tint, and its
// scale times the state's scale. A button is enabled while it and its collider are; disabling
// the collider (as the game does for buttons it cannot afford) shows the disabled look.
// (Eased transitions between the looks come with the tweens; for now a state change is instant.)
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/gui/PointerHandler.h"

namespace gui {

enum class ButtonState { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

class Button : public engine::Component, public PointerHandler {
 public:
  ButtonState state() const { return state_; }
  // Its collider's enabled flag, shown as the normal or the disabled look.
  bool isEnabled() const;
  void SetIsEnabled(bool enabled);

  engine::Handle<engine::GameObject> tweenTarget() const { return tweenTarget_; }
  void SetTweenTarget(engine::GameObject* target);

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
  void SetState(ButtonState state);
  // The state that the flags and the collider call for.
  void Refresh();
  engine::GameObject* Target() const;

  engine::Handle<engine::GameObject> tweenTarget_;
  engine::Color hoverTint_{1, 1, 1, 1};
  engine::Color pressedTint_{0.8f, 0.8f, 0.8f, 1};
  engine::Color disabledTint_{0.5f, 0.5f, 0.5f, 1};
  engine::Vec3 hoverScale_ = engine::Vec3::One();
  engine::Vec3 pressedScale_ = engine::Vec3::One();
  std::vector<std::function<void()>> onClick_;

  ButtonState state_ = ButtonState::Normal;
  // The look of the normal state, taken when the button leaves it.
  engine::Color normalColor_;
  engine::Vec3 normalScale_ = engine::Vec3::One();
  bool hovered_ = false;
  bool pressed_ = false;
  bool wasEnabled_ = true;
};

}  // namespace gui

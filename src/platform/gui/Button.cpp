#include "platform/gui/Button.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/ColorTween.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/Widget.h"

namespace gui {

namespace {

engine::Color Times(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

bool Button::isEnabled() const {
  if (!enabled() || !gameObject()) return false;
  const BoxCollider* collider = gameObject()->GetComponent<BoxCollider>();
  return collider && collider->enabled();
}

void Button::SetIsEnabled(bool enabled) {
  if (BoxCollider* collider = gameObject() ? gameObject()->GetComponent<BoxCollider>() : nullptr)
    collider->SetEnabled(enabled);
  wasEnabled_ = isEnabled();
  Refresh();
}

void Button::SetTweenTarget(engine::GameObject* target) {
  SetState(ButtonState::Normal, true);
  // The old target's tweens are the button's own; they must not linger there.
  engine::Object::Destroy(colorTween_.Get());
  engine::Object::Destroy(scaleTween_.Get());
  colorTween_.Reset(), scaleTween_.Reset();
  tweenTarget_ = target;
}

engine::GameObject* Button::Target() const { return tweenTarget_ ? tweenTarget_.Get() : gameObject(); }

void Button::SetState(ButtonState state, bool instant) {
  if (state == state_) return;
  engine::GameObject* target = Target();
  Widget* widget = target ? target->GetComponent<Widget>() : nullptr;
  // On the way back to normal the look is not the normal one yet: keep the one taken before.
  if (state_ == ButtonState::Normal && target && !IsChangingLook()) {
    normalColor_ = widget ? widget->color() : normalColor_;
    normalScale_ = target->localScale();
  }
  state_ = state;
  if (!target) return;
  static constexpr engine::Color kNoTint{1, 1, 1, 1};
  engine::Color tint = state == ButtonState::Hover      ? hoverTint_
                       : state == ButtonState::Pressed  ? pressedTint_
                       : state == ButtonState::Disabled ? disabledTint_
                                                        : kNoTint;
  engine::Vec3 scale = state == ButtonState::Hover     ? hoverScale_
                       : state == ButtonState::Pressed ? pressedScale_
                                                       : engine::Vec3::One();
  ShowLook(*target, widget, Times(normalColor_, tint), Scale(normalScale_, scale), instant);
}

void Button::ShowLook(engine::GameObject& target, Widget* widget, engine::Color color, engine::Vec3 scale,
                      bool instant) {
  if (instant || duration_ <= 0 || !target.activeInHierarchy()) {
    StopTweens();
    if (widget) widget->SetColor(color);
    target.SetLocalScale(scale);
    return;
  }
  auto play = [this](auto& tween, auto to) {
    tween.SetIsForward(true);
    tween.SetStartToCurrentValue();
    tween.SetTo(to);
    tween.SetDuration(duration_);
    tween.ResetToBeginning();
    tween.PlayForward();
  };
  if (widget) {
    if (!colorTween_) {
      colorTween_ = target.AddComponent<ColorTween>();
      colorTween_->SetTweenGroup(Tween::kFeedbackGroup);
    }
    play(*colorTween_, color);
  }
  if (!scaleTween_) {
    scaleTween_ = target.AddComponent<ScaleTween>();
    scaleTween_->SetTweenGroup(Tween::kFeedbackGroup);
  }
  play(*scaleTween_, scale);
}

void Button::StopTweens() {
  if (colorTween_) colorTween_->SetEnabled(false);
  if (scaleTween_) scaleTween_->SetEnabled(false);
}

bool Button::IsChangingLook() const {
  return (colorTween_ && colorTween_->isPlaying()) || (scaleTween_ && scaleTween_->isPlaying());
}

void Button::Update() {
  // Game code enables and disables the collider directly; the look follows.
  bool now = isEnabled();
  if (now == wasEnabled_) return;
  wasEnabled_ = now;
  Refresh();
}

void Button::OnEnable() {
  wasEnabled_ = isEnabled();
  Refresh(true);
}

void Button::OnDisable() {
  // A window hidden while its button is held must not come back pressed.
  hovered_ = pressed_ = false;
  if (state_ != ButtonState::Disabled) SetState(ButtonState::Normal, true);
}

void Button::Refresh(bool instant) {
  SetState(!isEnabled() ? ButtonState::Disabled
           : pressed_   ? ButtonState::Pressed
           : hovered_   ? ButtonState::Hover
                        : ButtonState::Normal,
           instant);
}

void Button::OnPointerHover(bool isOver) {
  hovered_ = isOver;
  if (!pressed_) Refresh();
}

void Button::OnPointerPress(bool isPressed) {
  pressed_ = isPressed;
  Refresh();
}

// Only an enabled collider gets the click, so there is nothing to check here; a handler that
// closed the window before this one does not keep it from running.
void Button::OnPointerClick() {
  // A handler may add or clear handlers; the ones present at the click are the ones called.
  std::vector<std::function<void()>> handlers = onClick_;
  for (auto& handler : handlers) handler();
}

void Button::VisitFields(engine::FieldVisitor& v) {
  v.Field("tweenTarget", tweenTarget_);
  v.Field("hoverTint", hoverTint_);
  v.Field("pressedTint", pressedTint_);
  v.Field("disabledTint", disabledTint_);
  v.Field("hoverScale", hoverScale_);
  v.Field("pressedScale", pressedScale_);
  v.Field("duration", duration_);
}

}  // namespace gui

/*
 * Collects the matching tweens anew for each play and starts them in one loop. A play takes a new
 * number and hangs a one-shot handler carrying it on each tween that plays once; those handlers
 * count down to the group's own finish handlers, which are not called when no such tween was
 * started.
 */
#include "platform/gui/TweenGroup.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/gui/Tween.h"

namespace gui {

std::vector<Tween*> TweenGroup::Tweens() const {
  engine::GameObject* target = tweenTarget_ ? tweenTarget_.Get() : gameObject();
  if (!target || !target->activeInHierarchy()) return {};
  std::vector<Tween*> all =
      includeChildren_ ? target->GetComponentsInChildren<Tween>() : target->GetComponents<Tween>();
  std::erase_if(all, [this](const Tween* t) {
    return t->tweenGroup() != tweenGroup_ || t->tweenGroup() == Tween::kFeedbackGroup;
  });
  return all;
}

void TweenGroup::Play(bool forward) {
  int64_t play = ++play_;
  pending_ = 0;
  // A handle instead of a bare pointer, since the tweens keep the handler and may outlive this
  // group.
  engine::Handle<TweenGroup> self(this);
  for (Tween* tween : Tweens()) {
    if (resetOnPlay_ || (resetIfNotPlaying_ && !tween->isPlaying())) {
      // The direction first: the beginning of a reverse play is the end value.
      tween->SetIsForward(forward);
      tween->ResetToBeginning();
    }
    tween->Play(forward);
    // Loop and PingPong tweens have no end, so counting them would hold the group's finish back
    // for good.
    if (tween->style() != TweenStyle::Once) continue;
    ++pending_;
    tween->AddOnFinished(
        [self, play] {
          if (self) self->TweenFinished(play);
        },
        true);
  }
}

// A tween played again while running carries two handlers: when it ends, the one from play 1 is
// ignored and the one from play 2 counts down.
void TweenGroup::TweenFinished(int64_t play) {
  // A finish from an earlier play (the tween was started again since) does not count.
  if (play != play_ || pending_ <= 0 || --pending_ > 0) return;
  std::vector<Handler> handlers = onFinished_;
  std::erase_if(onFinished_, [](const Handler& h) { return h.oneShot; });
  for (Handler& handler : handlers)
    if (handler.call) handler.call();
}

void TweenGroup::ResetToBeginning() {
  // The direction stays as each tween has it, so one last played in reverse goes back to its end
  // value.
  for (Tween* tween : Tweens()) tween->ResetToBeginning();
}

void TweenGroup::AddOnFinished(std::function<void()> handler, bool oneShot) {
  onFinished_.push_back({std::move(handler), oneShot});
}

void TweenGroup::OnPointerClick() {
  if (trigger_ == TweenTrigger::OnClick) Play(true);
}

void TweenGroup::OnPointerPress(bool isPressed) {
  if (trigger_ == TweenTrigger::OnPress) Play(isPressed);
}

void TweenGroup::OnPointerHover(bool isOver) {
  if (trigger_ == TweenTrigger::OnHover) Play(isOver);
}

void TweenGroup::VisitFields(engine::FieldVisitor& v) {
  v.Field("tweenTarget", tweenTarget_);
  v.Field("tweenGroup", tweenGroup_);
  v.Field("includeChildren", includeChildren_);
  v.Field("trigger", trigger_);
  v.Field("resetOnPlay", resetOnPlay_);
  v.Field("resetIfNotPlaying", resetIfNotPlaying_);
}

}  // namespace gui

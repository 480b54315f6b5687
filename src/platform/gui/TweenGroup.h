// TweenGroup: starts every tween of one group on an object tree at once (a button's press
// effect, the pulse of a bar, a list of labels that pop together), from code or on a pointer
// event of its own object. It can tell when all the tweens it started and that play once have
// finished. Tweens on inactive objects are left alone; tweens of the feedback group never start.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/PointerHandler.h"

namespace gui {

class Tween;

// What starts the group by itself. Press and hover play forward on the way in and in reverse
// on the way out.
enum class TweenTrigger { Manual = 0, OnClick = 1, OnPress = 2, OnHover = 3 };

class TweenGroup : public engine::Component, public PointerHandler {
 public:
  // --- settings
  // The tree whose tweens start; the group's own object when empty.
  engine::Handle<engine::GameObject> tweenTarget() const { return tweenTarget_; }
  void SetTweenTarget(engine::GameObject* target) { tweenTarget_ = target; }
  int tweenGroup() const { return tweenGroup_; }
  void SetTweenGroup(int group) { tweenGroup_ = group; }
  // False: only the tweens on the target object itself.
  bool includeChildren() const { return includeChildren_; }
  void SetIncludeChildren(bool include) { includeChildren_ = include; }
  TweenTrigger trigger() const { return trigger_; }
  void SetTrigger(TweenTrigger trigger) { trigger_ = trigger; }
  // Every play starts each tween from its beginning.
  bool resetOnPlay() const { return resetOnPlay_; }
  void SetResetOnPlay(bool reset) { resetOnPlay_ = reset; }
  // A tween that is not playing (it finished, or was never started) starts from its beginning,
  // so that playing the group again shows the effect again; one still running goes on.
  bool resetIfNotPlaying() const { return resetIfNotPlaying_; }
  void SetResetIfNotPlaying(bool reset) { resetIfNotPlaying_ = reset; }

  // --- playing
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Every tween of the group back to its beginning, applied at once.
  void ResetToBeginning();
  // The tweens of the group on active objects of the target's tree, in tree order.
  std::vector<Tween*> Tweens() const;

  // --- finish handlers: when every tween of the last play that plays once has finished
  void AddOnFinished(std::function<void()> handler, bool oneShot = false);
  void ClearOnFinished() { onFinished_.clear(); }

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnPointerClick() override;
  void OnPointerPress(bool isPressed) override;
  void OnPointerHover(bool isOver) override;

 private:
  struct Handler {
    std::function<void()> call;
    bool oneShot = false;
  };
  void TweenFinished(int64_t play);

  engine::Handle<engine::GameObject> tweenTarget_;
  int tweenGroup_ = 0;
  bool includeChildren_ = true;
  TweenTrigger trigger_ = TweenTrigger::Manual;
  bool resetOnPlay_ = false;
  bool resetIfNotPlaying_ = true;
  std::vector<Handler> onFinished_;

  int64_t play_ = 0;  // which play the pending count belongs to
  int pending_ = 0;
};

}  // namespace gui

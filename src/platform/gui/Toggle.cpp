/*
 * Keeps the enabled toggles in one static list, which is how the toggles of a group find each
 * other. A change of value, from a click or from code, runs through Change: the rest of the group
 * goes off, the value is stored, the looks follow, then the handlers hear it. Reports are held
 * back until Start; looks are not.
 */
#include "platform/gui/Toggle.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/gui/AlphaTween.h"
#include "platform/gui/Widget.h"

namespace gui {

namespace {

std::vector<Toggle*>& Enabled() {
  static std::vector<Toggle*> toggles;
  return toggles;
}

void ShowLook(engine::GameObject* look, bool show, float fade) {
  if (!look) return;
  Widget* widget = look->GetComponent<Widget>();
  if (!widget) {
    look->SetActive(show);
    return;
  }
  float alpha = show ? 1.0f : 0.0f;
  if (fade > 0 && look->activeInHierarchy()) {
    AlphaTween::Begin(*look, fade, alpha);
    return;
  }
  // A fade still running would go on writing its own alpha over the one set here.
  if (AlphaTween* running = look->GetComponent<AlphaTween>()) running->SetEnabled(false);
  widget->SetAlpha(alpha);
}

}  // namespace

Toggle::~Toggle() { std::erase(Enabled(), this); }

std::vector<Toggle*> Toggle::GroupMembers(int group) {
  std::vector<Toggle*> members;
  for (Toggle* toggle : Enabled())
    if (toggle->group_ == group) members.push_back(toggle);
  return members;
}

void Toggle::SetValue(bool on) { Change(on, reported_); }

void Toggle::Change(bool on, bool report) {
  if (on == value_) return;
  // Others first, so that a handler looking at the group never sees two toggles on.
  if (on) TurnOthersOff();
  value_ = on;
  ShowLooks(!isActiveAndEnabled());
  if (report) Report();
}

// Each other toggle reports by its own started state, not by this one's: one that has not started
// yet goes off silently. Group 0 means no group.
void Toggle::TurnOthersOff() {
  if (group_ == 0) return;
  for (Toggle* other : GroupMembers(group_))
    if (other != this && other->value_) other->Change(false, other->reported_);
}

void Toggle::Report() {
  // Copies: a handler may add handlers or set the value again.
  std::vector<std::function<void(bool)>> handlers = onChange_;
  // Read once, so every handler of this round gets the same value even when one of them sets the
  // toggle again.
  bool now = value_;
  for (auto& handler : handlers) handler(now);
}

void Toggle::SetOnLook(engine::GameObject* look) {
  onLook_ = look;
  ShowLooks(true);
}

void Toggle::SetOffLook(engine::GameObject* look) {
  offLook_ = look;
  ShowLooks(true);
}

void Toggle::ShowLooks(bool instant) {
  float fade = instant ? 0 : fadeDuration_;
  ShowLook(onLook_.Get(), value_, fade);
  ShowLook(offLook_.Get(), !value_, fade);
}

void Toggle::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
  ShowLooks(true);
}

void Toggle::Start() {
  // Set before the report, so that a value set by a handler during it is reported too.
  reported_ = true;
  // The first report; a toggle that starts on also turns the others of its group off.
  if (value_) TurnOthersOff();
  Report();
}

void Toggle::OnDisable() { std::erase(Enabled(), this); }

void Toggle::OnPointerClick() {
  if (value_ && group_ != 0 && !optionCanBeNone_) return;
  SetValue(!value_);
}

void Toggle::VisitFields(engine::FieldVisitor& v) {
  v.Field("value", value_);
  v.Field("group", group_);
  v.Field("optionCanBeNone", optionCanBeNone_);
  v.Field("onLook", onLook_);
  v.Field("offLook", offLook_);
  v.Field("fadeDuration", fadeDuration_);
}

}  // namespace gui

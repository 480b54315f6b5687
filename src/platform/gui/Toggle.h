// Toggle: an on/off switch on a clickable object (it needs a BoxCollider): a click flips it and
// its change handlers hear the new value. Toggles of one group (a number other than 0) are
// radio buttons: turning one on turns the others of its group off first, and clicking the one
// that is on keeps it on unless the group may be left with none. The on look (a check mark,
// a highlighted label) shows while it is on and the off look while it is off: through their
// widget's alpha (faded over the fade time), or their active flag when they have no widget.
//
// A value set before the toggle starts is taken silently; when it starts, the toggle reports
// its value once to the change handlers, whatever it is, so a window that set it first can
// take that report as its initial state. After that only changes are reported.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/PointerHandler.h"

namespace gui {

class Toggle : public engine::Component, public PointerHandler {
 public:
  ~Toggle() override;

  // --- value
  bool value() const { return value_; }
  // Reports to the change handlers (after the start) only when the value changes.
  void SetValue(bool on);

  // --- group
  int group() const { return group_; }
  void SetGroup(int group) { group_ = group; }
  bool optionCanBeNone() const { return optionCanBeNone_; }
  void SetOptionCanBeNone(bool can) { optionCanBeNone_ = can; }
  // The enabled toggles of a group, in the order they were enabled.
  static std::vector<Toggle*> GroupMembers(int group);

  // --- looks
  engine::Handle<engine::GameObject> onLook() const { return onLook_; }
  void SetOnLook(engine::GameObject* look);
  engine::Handle<engine::GameObject> offLook() const { return offLook_; }
  void SetOffLook(engine::GameObject* look);
  // Seconds a look takes to fade in or out; 0 shows it at once.
  float fadeDuration() const { return fadeDuration_; }
  void SetFadeDuration(float seconds) { fadeDuration_ = seconds; }

  // --- change handlers, called in the order added with the new value
  void AddOnChange(std::function<void(bool)> handler) { onChange_.push_back(std::move(handler)); }
  void ClearOnChange() { onChange_.clear(); }

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnPointerClick() override;

 private:
  void Change(bool on, bool report);
  void TurnOthersOff();
  void ShowLooks(bool instant);
  void Report();

  bool value_ = false;
  int group_ = 0;
  bool optionCanBeNone_ = false;
  engine::Handle<engine::GameObject> onLook_;
  engine::Handle<engine::GameObject> offLook_;
  float fadeDuration_ = 0;
  std::vector<std::function<void(bool)>> onChange_;
  bool reported_ = false;  // the first report (at the start) was made
};

}  // namespace gui

// RolesSelectView: the character choice of a first launch. Two figures, male and female, breathe
// with an idle scale tween until one is tapped; the tapped one grows and gets the green check,
// and the confirm button, disabled until then, stores the choice, ends the new-user state and
// opens the main window (with no offline offer: nobody was away yet). The player may switch
// figures any number of times before confirming.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/WindowBase.h"

namespace gui {
class ScaleTween;
class Sprite;
}  // namespace gui

class RolesSelectView : public WindowBase {
 public:
  static constexpr const char* kChosenMark = "gou_green";
  static constexpr const char* kOtherMark = "gou_gray";
  static constexpr float kChosenScale = 1.1f;

  // What a tap on a figure does; what the confirm button does.
  void SelectRole(bool isMale);
  void Confirm();

  bool IsSelectMaleRole() const { return isSelectMaleRole; }
  // A figure has been chosen, so the confirm button works.
  bool HasSelection() const { return hasSelection_; }

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnCreatWindow() override;

 private:
  engine::Handle<engine::GameObject> _MaleFitnessGo;
  engine::Handle<engine::GameObject> _FemaleFitnessGo;
  engine::Handle<gui::Sprite> _MaleMarkSprite;
  engine::Handle<gui::Sprite> _FemaleMarkSprite;
  engine::Handle<gui::Sprite> _ConfirmBtnSprite;
  engine::Handle<gui::ScaleTween> maleTs;
  engine::Handle<gui::ScaleTween> feamleTs;
  bool isSelectMaleRole = false;
  bool hasSelection_ = false;
};

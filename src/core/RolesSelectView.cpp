#include "core/RolesSelectView.h"

#include <memory>

#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/Sprite.h"
#include "state/CommonDataHandler.h"
#include "ui/GameUIUtils.h"
#include "ui/SpriteExtension.h"

namespace {

constexpr engine::Color kEnabledOutline{0x3E / 255.0f, 0x8E / 255.0f, 0x1A / 255.0f, 1};
constexpr engine::Color kDisabledOutline{0x5F / 255.0f, 0x61 / 255.0f, 0x64 / 255.0f, 1};

// The sprite goes grey with its collider off; its caption's outline follows, so the text stays
// legible on the grey button.
void ShowConfirmEnabled(gui::Sprite& confirm, bool enabled) {
  SpriteExtension::SetBtnState(confirm, enabled);
  if (gui::Label* caption = confirm.gameObject()->GetComponentInChildren<gui::Label>(true))
    caption->SetEffectColor(enabled ? kEnabledOutline : kDisabledOutline);
}

void ScaleTo(engine::GameObject* figure, float scale) {
  if (figure) figure->SetLocalScale({scale, scale, 1});
}

}  // namespace

void RolesSelectView::VisitFields(engine::FieldVisitor& visitor) {
  WindowBase::VisitFields(visitor);
  visitor.Field("_MaleFitnessGo", _MaleFitnessGo);
  visitor.Field("_FemaleFitnessGo", _FemaleFitnessGo);
  visitor.Field("_MaleMarkSprite", _MaleMarkSprite);
  visitor.Field("_FemaleMarkSprite", _FemaleMarkSprite);
  visitor.Field("_ConfirmBtnSprite", _ConfirmBtnSprite);
}

void RolesSelectView::OnCreatWindow() {
  // The template's references win; the objects of the fields' names stand in for them.
  if (!_MaleFitnessGo) _MaleFitnessGo = FindWidget("_MaleFitnessGo");
  if (!_FemaleFitnessGo) _FemaleFitnessGo = FindWidget("_FemaleFitnessGo");
  if (!_MaleMarkSprite) _MaleMarkSprite = FindWidget<gui::Sprite>("_MaleMarkSprite");
  if (!_FemaleMarkSprite) _FemaleMarkSprite = FindWidget<gui::Sprite>("_FemaleMarkSprite");
  if (!_ConfirmBtnSprite) _ConfirmBtnSprite = FindWidget<gui::Sprite>("_ConfirmBtnSprite");

  engine::Handle<RolesSelectView> self(this);
  if (engine::GameObject* male = _MaleFitnessGo.Get()) {
    maleTs = male->GetComponent<gui::ScaleTween>();
    gui::ClickListener::Get(*male).SetOnClick([self](engine::GameObject&) {
      if (self) self->SelectRole(true);
    });
  }
  if (engine::GameObject* female = _FemaleFitnessGo.Get()) {
    feamleTs = female->GetComponent<gui::ScaleTween>();
    gui::ClickListener::Get(*female).SetOnClick([self](engine::GameObject&) {
      if (self) self->SelectRole(false);
    });
  }
  if (gui::Sprite* confirm = _ConfirmBtnSprite.Get()) {
    gui::ClickListener::Get(*confirm->gameObject()).SetOnClick([self](engine::GameObject&) {
      if (self) self->Confirm();
    });
    // Disabled (collider off, drawn grey) until a figure is chosen.
    ShowConfirmEnabled(*confirm, false);
  }
}

void RolesSelectView::SelectRole(bool isMale) {
  if (gui::ScaleTween* tween = maleTs.Get()) tween->SetEnabled(false);
  if (gui::ScaleTween* tween = feamleTs.Get()) tween->SetEnabled(false);
  isSelectMaleRole = isMale;
  hasSelection_ = true;
  if (gui::Sprite* confirm = _ConfirmBtnSprite.Get()) ShowConfirmEnabled(*confirm, true);
  if (gui::Sprite* mark = _MaleMarkSprite.Get()) mark->SetSpriteName(isMale ? kChosenMark : kOtherMark);
  if (gui::Sprite* mark = _FemaleMarkSprite.Get()) mark->SetSpriteName(isMale ? kOtherMark : kChosenMark);
  ScaleTo(_MaleFitnessGo.Get(), isMale ? kChosenScale : 1.0f);
  ScaleTo(_FemaleFitnessGo.Get(), isMale ? 1.0f : kChosenScale);
}

void RolesSelectView::Confirm() {
  // The button's collider is off until then; a call from code is refused the same way.
  if (!hasSelection_) return;
  CommonDataHandler& data = CommonDataHandler::Instance();
  data.SetIsMaleCharacter(isSelectMaleRole);
  data.SetIsNewUser(false);
  auto context = std::make_shared<BaseWindowContextData>();
  context->parameter[0] = true;  // skip the offline offer: a first launch has no time away
  GameUIUtils::ShowWindow(WindowID::MainView, std::move(context));
  GameUIUtils::CloseWindow(WindowID::RolesSelectView);
}

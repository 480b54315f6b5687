// TrainerFunctionItem: one of the main screen's four function items (strength maximum, strength
// recovery, offline recovery, coins per tap): the value now and after the next upgrade, its coin price,
// the buy button, and the lock cover until the trainer reaches the function's unlock level.
// Its widgets are found by name in its own subtree.
#pragma once

#include <string>
#include <vector>

#include "core/BigNumber.h"
#include "core/TrainerFunctionType.h"
#include "ui/ComponentBase.h"

namespace gui {
class Label;
class Sprite;
class TweenGroup;
}  // namespace gui

class TrainerFunctionItem : public ComponentBase {
 public:
  void UpdateView();
  void CheckUnlock();
  void UpdateUnlockStatus(bool isUnlock);
  // True when the item is locked (a locked item never holds up the free-coins offer) or the
  // coins suffice for its price; enables the buy button of an unlocked item accordingly.
  bool UpdateBtnStatus();
  void OnCostBtnClick();
  void HandleCostBtnClick(TrainerFunctionType type);

  TrainerFunctionType FunctionType() const { return _TrainerFunctionType; }
  bool IsUnlcok() const { return isUnlcok; }
  // The value after the next upgrade.
  const BigNumber& ShowValue() const { return showValue; }
  const BigNumber& UpgradeCost() const { return upgradeCost; }
  // The trainer level at which this function opens.
  int UnlockLevel() const;

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnComponentAwake() override;
  std::vector<MessageName> AddMessage() override;
  void HandleMessage(const MessageBody& message) override;

 private:
  void BindWidgets();
  bool CoinsSuffice();
  void ShowValue(gui::Label& label);

  TrainerFunctionType _TrainerFunctionType = TrainerFunctionType::StrengthMax;
  engine::Handle<gui::Label> _ValueLabel, _CostLabel, _UnlockLabel;
  engine::Handle<gui::Sprite> _CostBtnSprite;
  engine::Handle<engine::GameObject> _UnlockGo, _FreeGo;
  engine::Handle<gui::TweenGroup> _StrengthLabelPlayTween, _StrengthAddSpeedPlayTween, _AddSpeedPlayTween;

  BigNumber currentValue;
  BigNumber showValue;
  BigNumber upgradeCost;
  bool isUnlcok = false;
  bool bound = false;
};

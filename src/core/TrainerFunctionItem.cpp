/*
 * Shows one trainer function and buys its upgrades. UpdateView copies value, factor and price from
 * TrainerManager into the item, and the button tests work on that copied price until the next
 * UpdateView. The lock state is kept apart from it: it is set at awake from the trainer's level
 * and again by the level-up message. A press on the buy button and a matching guide step both end
 * in HandleCostBtnClick, which upgrades, refreshes the item and announces the change.
 */
#include "core/TrainerFunctionItem.h"

#include <array>
#include <string>

#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "core/GameDataManager.h"
#include "core/TrainerManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/TweenGroup.h"
#include "state/CommonDataHandler.h"
#include "ui/GameUtility.h"
#include "ui/MessageManager.h"
#include "ui/SpriteExtension.h"

namespace {

constexpr const char* kUnlockLevelKey = "Assets/Resources/Windows/MainView_UnlockLevel";
// The green of the value after the upgrade: 4.5:1 and more on the card's cream.
constexpr const char* kNextValueColor = "1E7A34";

// These two values are rates and are shown with the per-second pattern; the other two are plain
// amounts.
bool IsPerSecond(TrainerFunctionType type) {
  return type == TrainerFunctionType::StrengthAddSpeed || type == TrainerFunctionType::StrengthOfflineAddSpeed;
}

}  // namespace

void TrainerFunctionItem::VisitFields(engine::FieldVisitor& v) {
  ComponentBase::VisitFields(v);
  // The template chooses the function here. It has to be set before the item awakes, since the
  // unlock level, the value and the price are all looked up by it.
  v.Field("_TrainerFunctionType", _TrainerFunctionType);
}

int TrainerFunctionItem::UnlockLevel() const {
  return TrainerManager::Instance().FunctionState(_TrainerFunctionType).unlockLevel;
}

// --- creation

void TrainerFunctionItem::OnComponentAwake() {
  BindWidgets();
  if (engine::GameObject* button = _CostBtnSprite ? _CostBtnSprite->gameObject() : nullptr) {
    engine::Handle<TrainerFunctionItem> self(this);
    gui::ClickListener::Get(*button).SetOnClick([self](engine::GameObject&) {
      if (self) self->OnCostBtnClick();
    });
  }
  if (_UnlockLabel) SetUILocalize(*_UnlockLabel, kUnlockLevelKey, std::to_string(UnlockLevel()));
  // UpdateView fills upgradeCost, which CheckUnlock then compares with the coins. During this
  // first call the item still counts as locked, so UpdateView leaves the button alone and
  // CheckUnlock gives it its first state.
  UpdateView();
  CheckUnlock();
}

void TrainerFunctionItem::BindWidgets() {
  engine::GameObject& root = *gameObject();
  _ValueLabel = GameUtility::FindPart<gui::Label>(root, "_ValueLabel");
  _CostLabel = GameUtility::FindPart<gui::Label>(root, "_CostLabel");
  _UnlockLabel = GameUtility::FindPart<gui::Label>(root, "_UnlockLabel");
  _CostBtnSprite = GameUtility::FindPart<gui::Sprite>(root, "_CostBtnSprite");
  _UnlockGo = root.FindDescendant("_UnlockGo");
  _FreeGo = root.FindDescendant("_FreeGo");
  // Only the function whose number the value shows has a tween; the others stay empty.
  auto tween = [&root](const char* name) -> engine::Handle<gui::TweenGroup> {
    engine::GameObject* found = root.FindDescendant(name);
    return found ? found->GetComponent<gui::TweenGroup>() : nullptr;
  };
  _StrengthLabelPlayTween = tween("_StrengthLabelPlayTween");
  _StrengthAddSpeedPlayTween = tween("_StrengthAddSpeedPlayTween");
  _AddSpeedPlayTween = tween("_AddSpeedPlayTween");
}

// --- view

void TrainerFunctionItem::UpdateView() {
  TrainerFunctionState state = TrainerManager::Instance().FunctionState(_TrainerFunctionType);
  currentValue = state.value;
  showValue = state.value;
  // Multiply changes the number in place, so the value after the upgrade is worked out on its own
  // copy. A value of 100 with a factor of 1.5 leaves currentValue at 100 and makes showValue 150.
  showValue.Multiply(state.valueFactor);
  upgradeCost = state.price;
  if (_ValueLabel) ShowValue(*_ValueLabel);
  if (_CostLabel) _CostLabel->SetText(upgradeCost.ToString());
  UpdateBtnStatus();
}

// The value now, and below it in green the value the upgrade buys: the now agrees with the
// rest of the screen (the strength bar's maximum, the coin button's per tap). Speeds read as the
// main screen's do ("{0}/s", "{0}/秒"), and follow a change of language.
void TrainerFunctionItem::ShowValue(gui::Label& label) {
  // Turned into text here so that the callback below can hold copies and needs nothing from the
  // item when it runs later.
  const std::string now = currentValue.ToString(), next = showValue.ToString();
  auto lines = [](const std::string& first, const std::string& second) {
    // For 100 and 150 the label gets 100 on the first line and [1E7A34]→ 150[-] on the second; the
    // brackets limit the colour to the second line.
    return first + "\n[" + std::string(kNextValueColor) + "]\u2192 " + second + "[-]";
  };
  if (!IsPerSecond(_TrainerFunctionType)) {
    label.SetText(lines(now, next));
    return;
  }
  SetUILocalize(label, std::string(UILocalizeKey::MainNumSec), [now, next, lines](gui::Label& shown) {
    // Looked up inside the callback, so that each run takes the pattern of the language then in
    // use. Both numbers go through it separately, giving 100/s above and 150/s below.
    const std::string perSecond = gui::Localization::Get(UILocalizeKey::MainNumSec);
    shown.SetText(lines(gui::Localization::Format(perSecond, std::array{now}),
                        gui::Localization::Format(perSecond, std::array{next})));
  });
}

void TrainerFunctionItem::CheckUnlock() {
  // At or above the level, because a stored trainer may be well past it when the item is created.
  UpdateUnlockStatus(TrainerManager::Instance().TrainerSaveModel().TrainerLevel >= UnlockLevel());
}

void TrainerFunctionItem::UpdateUnlockStatus(bool isUnlock) {
  isUnlcok = isUnlock;
  if (_UnlockGo) _UnlockGo->SetActive(!isUnlock);
  if (_FreeGo) _FreeGo->SetActive(isUnlock);
  // The button needs both conditions, so a locked item shows it disabled however many coins there
  // are.
  if (_CostBtnSprite) SpriteExtension::SetBtnState(*_CostBtnSprite, isUnlock && CoinsSuffice());
}

bool TrainerFunctionItem::UpdateBtnStatus() {
  // A locked item's button keeps the disabled state that UpdateUnlockStatus gave it.
  if (!isUnlcok) return true;
  bool enough = CoinsSuffice();
  if (_CostBtnSprite) SpriteExtension::SetBtnState(*_CostBtnSprite, enough);
  return enough;
}

bool TrainerFunctionItem::CoinsSuffice() {
  // Compares with the price of the last UpdateView, so UpdateView has to run after each change of
  // price.
  return GameDataManager::Instance().CurrencyIsEnough(ItemType::Coin, upgradeCost);
}

// --- presses

void TrainerFunctionItem::OnCostBtnClick() {
  HandleCostBtnClick(_TrainerFunctionType);
  UpdateView();
  MessageManager::Instance().SendMessage(MessageName::LevelChangeAction, {});
}

void TrainerFunctionItem::HandleCostBtnClick(TrainerFunctionType type) {
  // Stays null for the offline speed, which has no tween, and also when the template lacks the one
  // looked up.
  gui::TweenGroup* tween = nullptr;
  switch (type) {
    case TrainerFunctionType::StrengthMax: tween = _StrengthLabelPlayTween.Get(); break;
    case TrainerFunctionType::StrengthAddSpeed: tween = _StrengthAddSpeedPlayTween.Get(); break;
    case TrainerFunctionType::StrengthOfflineAddSpeed: break;
    case TrainerFunctionType::ClickAddCoin: tween = _AddSpeedPlayTween.Get(); break;
  }
  if (tween) tween->PlayForward();
  // A press without enough coins buys nothing but still animates and announces itself.
  TrainerManager::Instance().UpgradeFunction(type);
  // Follows the upgrade so that the new value and price are read, and comes before the message so
  // that the item is current when others react to it.
  UpdateView();
  MessageManager::Instance().SendMessage(MessageName::LevelChangeAction, {});
}

// --- messages

std::vector<MessageName> TrainerFunctionItem::AddMessage() {
  messageList.push_back(MessageName::TrainerLevelChangeAction);
  messageList.push_back(MessageName::GuideStepClick);
  // The buy button follows the balance the frame it changes, not the screen's one-second sweep.
  messageList.push_back(MessageName::CoinChangeAction);
  return messageList;
}

void TrainerFunctionItem::HandleMessage(const MessageBody& message) {
  switch (message.name) {
    case MessageName::TrainerLevelChangeAction:
      // Equality makes this act once: with an unlock level of 5, the message at level 5 opens the
      // item, and at level 6 there is nothing left to do.
      if (TrainerManager::Instance().TrainerSaveModel().TrainerLevel == UnlockLevel()) UpdateUnlockStatus(true);
      break;
    // The balance affects neither value nor price, so the button alone is updated.
    case MessageName::CoinChangeAction: UpdateBtnStatus(); break;
    case MessageName::GuideStepClick: {
      int guide = CommonDataHandler::Instance().CurrentCompleteGuideIndex();
      // Guide step n belongs to function n - 1. At step 3 the item of type 2 matches and buys its
      // upgrade as if pressed, while the other items ignore the message; step 1 belongs to no
      // function.
      if (guide > 1 && guide == static_cast<int>(_TrainerFunctionType) + 1)
        HandleCostBtnClick(static_cast<TrainerFunctionType>(guide - 1));
      break;
    }
    default: break;
  }
}

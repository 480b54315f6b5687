/*
 * Draws the main screen and keeps it in step with the game's managers, which own the numbers.
 * Creation finds the widgets, wires the buttons and fills the display; after that, changes arrive
 * as messages and HandleMessage picks the refresher. The trainer upgrade bar is the delicate part:
 * trainCostRate is the level it is climbing to and endFill says whether the climb is over. The
 * upgrade handler, the level-up boost, the frame update and the strength refresher all depend on
 * that pair, so a change to one must be checked against the others.
 */
#include "core/MainView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ads/RewardType.h"
#include "ads/WatchVideoManager.h"
#include "analytics/EventStatsHelper.h"
#include "config/AutoCsvReaderManager.h"
#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "core/GameDataManager.h"
#include "core/GeneralRewardManager.h"
#include "core/GuideManager.h"
#include "core/OfflineManager.h"
#include "core/TrainerAnimation.h"
#include "core/TrainerFunctionItem.h"
#include "core/TrainerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/ColorTween.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localize.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/SvgRecolor.h"
#include "platform/gui/TweenGroup.h"
#include "platform/gui/Typewriter.h"
#include "state/CommonDataHandler.h"
#include "ui/AdapterUtils.h"
#include "ui/AudioClipType.h"
#include "ui/CurrencyAnimModel.h"
#include "ui/EffectPoolManager.h"
#include "ui/GameUIUtils.h"
#include "ui/SoundManager.h"
#include "ui/SpriteExtension.h"
#include "ui/UICenterMasterManager.h"

namespace {

// The guide step whose completion finishes the guide.
constexpr int kGuideFinished = 5;
// Completing this step performs a real trainer upgrade, in the GuideStepClick case of
// HandleMessage.
constexpr int kGuideUpgradeStep = 1;
constexpr const char* kUnlockLevelKey = "Assets/Resources/Windows/MainView_UnlockLevel";

// A colour that does not parse is logged and becomes a default-constructed Color, so a bad config
// entry does not stop the screen from opening.
engine::Color HtmlColor(const std::string& text) {
  auto parsed = gui::SvgRecolor::ParseColor(text);
  if (!parsed) {
    engine::Log::Error("MainView: \"", text, "\" is not a colour");
    return {};
  }
  return parsed->color;
}

// Takes a copy because ToString normalises the number it is called on, and callers pass fields of
// the trainer's record.
std::string Text(BigNumber number) { return number.ToString(); }

// "F2" of the invariant culture.
std::string TwoDecimals(double value) {
  // snprintf never writes past the buffer: a number longer than 63 characters is cut short. An
  // ordinary 1.256 gives "1.26".
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// Plain text on a label that at other times shows a key: its Localize must not render the key
// over the text at the next change of language.
void SetPlainText(gui::Label& label, std::string text) {
  if (auto* localize = label.gameObject()->GetComponent<gui::Localize>()) localize->SetEnabled(false);
  label.SetText(std::move(text));
}

// An empty handle is ignored, so callers need not check whether the template had the widget.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
// For a component the whole object it sits on is switched, not just the component.
template <class T>
void SetShown(const engine::Handle<T>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

void PlayAll(const std::vector<engine::Handle<engine::ParticleSystem>>& systems) {
  for (const auto& system : systems)
    if (system) system->Play();
}

// Every particle system of the object's tree, the object's own first.
std::vector<engine::Handle<engine::ParticleSystem>> SystemsOf(engine::GameObject* object) {
  std::vector<engine::Handle<engine::ParticleSystem>> systems;
  if (object)
    for (engine::ParticleSystem* system : object->GetComponentsInChildren<engine::ParticleSystem>(true))
      systems.emplace_back(system);
  return systems;
}

}  // namespace

// --- creation

void MainView::OnCreatWindow() {
  // The order matters: BindButtons uses the handles that BindWidgets fills, and InitView counts
  // the function items and writes to the labels found there.
  BindWidgets();
  BindButtons();
  InitView();
}

// A widget the template lacks leaves an empty handle, which is why the code below tests handles
// before using them.
void MainView::BindWidgets() {
  _CoinBtn = FindWidget("_CoinBtn");
  _DiamondBtn = FindWidget("_DiamondBtn");
  _ShopBtn = FindWidget("_ShopBtn");
  _SettingBtn = FindWidget("_SettingBtn");
  _TrainerUpgradeBtn = FindWidget("_TrainerUpgradeBtn");
  _TrainerFreeUpgradeBtn = FindWidget("_TrainerFreeUpgradeBtn");
  _CoinNumLabel = FindWidget<gui::Label>("_CoinNumLabel");
  _DiamonNumLabel = FindWidget<gui::Label>("_DiamonNumLabel");
  _CoinAddSpeedLabel = FindWidget<gui::Label>("_CoinAddSpeedLabel");
  _StrengthAddSpeedLabel = FindWidget<gui::Label>("_StrengthAddSpeedLabel");
  _TrainerMuscleAddLabel = FindWidget<gui::Label>("_TrainerMuscleAddLabel");
  _StrengthValueLabel = FindWidget<gui::Label>("_StrengthValueLabel");
  _TrainerUpgradeCostLabel = FindWidget<gui::Label>("_TrainerUpgradeCostLabel");
  _StrengthFreeTimeLabel = FindWidget<gui::Label>("_StrengthFreeTimeLabel");
  _AddCoinSpeedLabel = FindWidget<gui::Label>("_AddCoinSpeedLabel");
  _ClickAddCoinLabel = FindWidget<gui::Label>("_ClickAddCoinLabel");
  _CoinLockGo = FindWidget("_CoinLockGo");
  _CoinFreeTimeLabel = FindWidget<gui::Label>("_CoinFreeTimeLabel");
  _StrengthTopProgress = FindWidget<gui::Sprite>("_StrengthTopProgress");
  // The pulse tweens animate the bar itself, so they sit on its object.
  if (_StrengthTopProgress) {
    _StrengthTopProgressTweenColor = _StrengthTopProgress->gameObject()->GetComponent<gui::ColorTween>();
    _StrengthTopProgressTweenScale = _StrengthTopProgress->gameObject()->GetComponent<gui::ScaleTween>();
  }
  _StrengthIconRed = FindWidget<gui::Sprite>("_StrengthIconRed");
  _StrengthProgress = FindWidget<gui::Sprite>("_StrengthProgress");
  _AddCoinBtnSprite = FindWidget<gui::Sprite>("_AddCoinBtnSprite");
  if (_AddCoinBtnSprite) _CoinAddScaleTween = _AddCoinBtnSprite->gameObject()->GetComponent<gui::ScaleTween>();
  _CoinAddSpeedPlayTween = FindWidget<gui::TweenGroup>("_CoinAddSpeedPlayTween");
  _ClickProcess = FindWidget<gui::Sprite>("_ClickProcess");
  _ClickEffects = SystemsOf(FindWidget("_ClickEffects"));
  _CoinEffect = SystemsOf(FindWidget("_CoinEffect"));
  // The items are appended, so the list is emptied first; entries bound twice would be counted
  // twice against itmeCount in UpdateFunctionItems.
  _FunctionItems.clear();
  if (engine::GameObject* items = FindWidget("_FunctionItems"))
    for (TrainerFunctionItem* item : items->GetComponentsInChildren<TrainerFunctionItem>(true))
      _FunctionItems.emplace_back(item);
  _TrainerAnimation = FindWidget<TrainerAnimation>("_TrainerAnimation");
  _BackgroundSprite = FindWidget<gui::Sprite>("_BackgroundSprite");
  _BackgroundMaskSprite = FindWidget<gui::Sprite>("_BackgroundMaskSprite");
  _UpgradeEffects = SystemsOf(FindWidget("_UpgradeEffects"));
  _FullScreenCoin = SystemsOf(FindWidget("_FullScreenCoin"));
  _FlyCoin = FindWidget("_FlyCoin");
  _BainnerAdWidgetGo = FindWidget("_BainnerAdWidgetGo");
  _BottomGo = FindWidget("_BottomGo");
  _TopGo = FindWidget("_TopGo");
  _BottomAnchor = FindWidget("_BottomAnchor");
  _StageGo = FindWidget("Stage");
  _Tips = FindWidget("_Tips");
  _TipsLabel = FindWidget<gui::Label>("_TipsLabel");
  // The typewriter sits on the same widget as the label, so hiding or showing the label's object
  // does the same to the effect.
  _TipsEffect = FindWidget<gui::Typewriter>("_TipsLabel");
}

void MainView::BindButtons() {
  // Listeners keep a handle instead of a raw pointer, so a click that comes after the window is
  // gone does nothing. The inner lambda copies the handle; the outer one only refers to this
  // local, which ends with the function.
  engine::Handle<MainView> self(this);
  // The action is a plain function pointer, so the lambdas passed in cannot capture anything and
  // get the window as their argument.
  auto bind = [&self](const engine::Handle<engine::GameObject>& object, void (*action)(MainView&)) {
    if (!object) return;
    gui::ClickListener::Get(*object).SetOnClick([self, action](engine::GameObject&) {
      if (self) action(*self);
    });
  };
  auto openShop = [](MainView&) { GameUIUtils::ShowWindow(WindowID::ShopView); };
  bind(_CoinBtn, openShop);
  bind(_DiamondBtn, openShop);
  bind(_ShopBtn, openShop);
  bind(_SettingBtn, [](MainView&) { GameUIUtils::ShowWindow(WindowID::SettingView); });
  // Whether the upgrade is free is asked at the click, since the boost can start or end at any
  // time after the button was bound.
  bind(_TrainerUpgradeBtn, [](MainView& view) {
    view.HandlerStrengthBtnClick(WatchVideoManager::Instance().BuffIsActive(RewardType::STRENGTHLEVLUP));
  });
  // This button upgrades nothing itself; it opens the video offer. The reward type is set before
  // the window opens, as otherwise the window could come up with the type of an earlier offer.
  bind(_TrainerFreeUpgradeBtn, [](MainView&) {
    WatchVideoManager::Instance().SetCurrentRewardType(RewardType::STRENGTHLEVLUP);
    GameUIUtils::ShowWindow(WindowID::WatchVideoView);
    EventStatsHelper::OnEvent(WatchVideoManager::RewardTypeToEventKey(RewardType::STRENGTHLEVLUP), "action", "click");
  });
  if (_AddCoinBtnSprite)
    bind(engine::Handle<engine::GameObject>(_AddCoinBtnSprite->gameObject()),
         [](MainView& view) { view.OnAddCoinBtnClick(); });
}

void MainView::InitView() {
  // Taken once, after binding; UpdateFunctionItems compares its count of blocked items with this
  // number.
  itmeCount = static_cast<int>(_FunctionItems.size());
  baseConfig = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  tipsConfigs = AutoCsvReaderManager::Instance().TipsConfigCSVAutoModelList();
  showTipsTime = static_cast<float>(baseConfig.tips_show_time);
  tipsInterval = static_cast<float>(baseConfig.tips_show_cd);
  tipsCount = static_cast<int>(tipsConfigs.size());
  InitTapSettings();

  // The callback only raises a flag; TipsRoutine waits on it before it starts the reading time of
  // a tip.
  if (_TipsEffect) {
    engine::Handle<MainView> self(this);
    _TipsEffect->AddOnFinished([self] {
      if (self) self->tipsEffectFinish = true;
    });
  }

  // Set outright, because UpdateStrengthProgressStatus only raises this bar and could not lower
  // one that the template left fuller.
  if (_StrengthProgress) _StrengthProgress->SetFillAmount(StrengthToUpgradeRatio());
  // Both colours must be known before UpdateOnLevelChange below, which reaches
  // UpdateStrengthProgressStatus and paints the strength bar with one of them.
  notFullColor = HtmlColor("#2B7A12");  // dark enough for the white numbers on it
  fullColor = HtmlColor("#A84F00");

  UpdateCoinNum();
  UpdateDiamondNum();
  UpdateOnLevelChange();
  UpdateClickGetCoinBtnStatus();
  SetShown(_BainnerAdWidgetGo, true);
  if (_BottomGo) _BottomGo->SetLocalPosition({0, 0, 0});
  UpdateMaskColor();
  AnchorToScreenEdges();

  // Nothing of a boost or an offer is up when the screen opens.
  SetShown(_StrengthFreeTimeLabel, false);
  SetShown(_CoinFreeTimeLabel, false);
  SetShown(_TrainerFreeUpgradeBtn, false);
  SetShown(_FlyCoin, false);
  HideTip();

  // A player still in the guide gets no tips yet; the GuideStepClick case starts them when the
  // last step is completed.
  if (CommonDataHandler::Instance().CurrentCompleteGuideIndex() == kGuideFinished) StartTips();
}

// Spreads the layout over a screen taller than the reference: with 160 extra units the top moves
// up 80 and the bottom down 80, and a background 1280 high is scaled by 1440 / 1280 = 1.125. The
// shifts add to the current positions, so a second call would move the widgets again; InitView
// calls it once.
void MainView::AnchorToScreenEdges() {
  float extra = std::max(0.0f, AdapterUtils::GetAddHight());
  if (extra <= 0) return;
  auto shift = [](const engine::Handle<engine::GameObject>& object, float dy) {
    if (!object) return;
    engine::Vec3 position = object->localPosition();
    object->SetLocalPosition({position.x, position.y + dy, position.z});
  };
  shift(_TopGo, extra / 2);
  shift(_BottomAnchor, -extra / 2);
  // The stage art is as wide as the screen; scaled up, it loses a little of its sides.
  if (_StageGo && _BackgroundSprite) {
    float height = static_cast<float>(_BackgroundSprite->height());
    float scale = (height + extra) / height;
    _StageGo->SetLocalScale({scale, scale, 1});
  }
}

// The share of the next upgrade's price that the player holds, capped at 1: 300 strength against a
// price of 1200 gives 0.25, and 1500 gives 1. Since currentStrength is reloaded on each call, the
// result follows the stock at that moment.
float MainView::StrengthToUpgradeRatio() {
  currentStrength = GameDataManager::Instance().StrengthCount();
  BigNumber price = TrainerManager::Instance().TrainerSaveModel().UpgradeTrainerLevelCost;
  if (currentStrength.IsBiggerThan(price)) return 1.0f;
  return static_cast<float>(currentStrength.Divide(price));
}

void MainView::OnShowWindow(ContextData contextData) {
  GuideManager::Instance().CheckGuide();
  // The offline window is skipped only when the first parameter is a bool and true. No context,
  // another type or false all lead to ShowOfflineView.
  const bool* skipOffline = contextData ? contextData->parameter[0].TryAs<bool>() : nullptr;
  if (!skipOffline || !*skipOffline) OfflineManager::Instance().ShowOfflineView();
  WatchVideoManager::Instance().IsUpdate = true;
}

// --- display refreshers

void MainView::UpdateCoinNum() {
  if (_CoinNumLabel) _CoinNumLabel->SetText(GameDataManager::Instance().CoinCount().ToString());
}

void MainView::UpdateDiamondNum() {
  if (_DiamonNumLabel) _DiamonNumLabel->SetText(std::to_string(GameDataManager::Instance().DiamondCount()));
}

// Rewrites what depends on the trainer's record. It runs at creation, after an upgrade made here
// and on LevelChangeAction, so it must stay harmless to repeat.
void MainView::UpdateOnLevelChange() {
  TrainerManager& trainer = TrainerManager::Instance();
  const TrainerSaveModel& record = trainer.TrainerSaveModel();
  if (_CoinAddSpeedLabel)
    SetUILocalize(*_CoinAddSpeedLabel, std::string(UILocalizeKey::MainNumSec), Text(record.CoinAddSpeed));
  if (_TrainerMuscleAddLabel)
    SetUILocalize(*_TrainerMuscleAddLabel, std::string(UILocalizeKey::MuscleRateNum),
                  TwoDecimals(record.TrainerMuscle));
  // A new level can change both the maximum and the upgrade price, so the two strength bars are
  // recomputed with the labels.
  UpdateStrengthProgressStatus();
  if (_StrengthAddSpeedLabel)
    SetUILocalize(*_StrengthAddSpeedLabel, std::string(UILocalizeKey::MainNumSec), Text(record.StrengthRecoveSpeed));
  if (_TrainerUpgradeCostLabel) _TrainerUpgradeCostLabel->SetText(Text(record.UpgradeTrainerLevelCost));
  if (_AddCoinSpeedLabel)
    SetUILocalize(*_AddCoinSpeedLabel, std::string(UILocalizeKey::MainButton_2),
                  Text(trainer.NextTrainerLevelAddStrengthSpeed()));
  UpdateClickGetCoinBtnStatus();
}

// Until its level the coin button is grey under a lock and says when it opens, as the function
// cards do; then it says what a tap pays.
void MainView::UpdateClickGetCoinBtnStatus() {
  TrainerManager& trainer = TrainerManager::Instance();
  // The same answer drives the button's look, the lock and the text, so the three cannot disagree.
  const bool open = trainer.IsCanClickGetCoin();
  if (_AddCoinBtnSprite) SpriteExtension::SetBtnState(*_AddCoinBtnSprite, open);
  SetShown(_CoinLockGo, !open);
  if (!_ClickAddCoinLabel) return;
  if (open)
    SetUILocalize(*_ClickAddCoinLabel, std::string(UILocalizeKey::CoinClickerDesc),
                  Text(trainer.TrainerSaveModel().CoinClickGetNum));
  else
    SetUILocalize(*_ClickAddCoinLabel, kUnlockLevelKey, std::to_string(trainer.BaseConfig().coin_click_unlock_level));
}

// Takes the backdrop and its tint from the trainer's current stage config; it runs at creation and
// again on UpdateTrainerImage. A bg_color that does not parse is logged by HtmlColor and leaves
// the mask with the default colour.
void MainView::UpdateMaskColor() {
  const TrainerConfigCSVAutoModel& stage = TrainerManager::Instance().GetTrainerConfigCSVAutoModel();
  if (_BackgroundSprite) _BackgroundSprite->SetSpriteName(stage.bg_resource);
  maskColor = HtmlColor(stage.bg_color);
  if (_BackgroundMaskSprite) _BackgroundMaskSprite->SetColor(maskColor);
}

// Feeds two bars from one stock: the top bar measures strength against its maximum, the upgrade
// bar against the next price. With 300 strength, a maximum of 1000 and a price of 1200 they stand
// at 0.3 and 0.25.
void MainView::UpdateStrengthProgressStatus() {
  BigNumber strength = GameDataManager::Instance().StrengthCount();
  BigNumber maximum = TrainerManager::Instance().TrainerSaveModel().StrengthMax;
  // Written in either case; when the strength is over the maximum, ShowFullStrengthProgress then
  // replaces the numbers with its own message.
  if (_StrengthValueLabel) SetPlainText(*_StrengthValueLabel, Text(strength) + "/" + Text(maximum));
  // Divides a copy, so strength itself is unchanged for the comparison below.
  if (_StrengthTopProgress)
    _StrengthTopProgress->SetFillAmount(static_cast<float>(BigNumber(strength).Divide(maximum)));
  if (strength.IsBiggerThan(maximum)) {
    ShowFullStrengthProgress();
  } else {
    // The tweens are stopped before scale and colour are reset: a pulse stopped midway leaves the
    // bar at an odd size and tint, and one still running would overwrite the reset.
    if (_StrengthTopProgressTweenColor) _StrengthTopProgressTweenColor->SetEnabled(false);
    if (_StrengthTopProgressTweenScale) _StrengthTopProgressTweenScale->SetEnabled(false);
    if (_StrengthTopProgress) {
      _StrengthTopProgress->gameObject()->SetLocalScale(engine::Vec3::One());
      _StrengthTopProgress->SetColor(notFullColor);
    }
    SetShown(_StrengthIconRed, false);
  }
  // The upgrade bar only ever rises here; it drops when an upgrade empties it.
  float ratio = StrengthToUpgradeRatio();
  // While endFill is false the climb after an upgrade owns the bar; without that test, strength
  // coming in would make it jump ahead of the animation.
  if (_StrengthProgress && ratio > _StrengthProgress->fillAmount() && endFill) _StrengthProgress->SetFillAmount(ratio);
}

// Does not compare the numbers itself: VideoFillStrength calls it directly. The next
// UpdateStrengthProgressStatus decides afresh and takes the warning down again if the strength is
// not over the maximum.
void MainView::ShowFullStrengthProgress() {
  if (_StrengthValueLabel) {
    // SetPlainText switched the Localize off to show the numbers; it has to be on again for the
    // key to be rendered and to follow a change of language.
    if (auto* localize = _StrengthValueLabel->gameObject()->GetComponent<gui::Localize>()) localize->SetEnabled(true);
    SetUILocalize(*_StrengthValueLabel, std::string(UILocalizeKey::StrengthFullDesc));
  }
  if (_StrengthTopProgress) _StrengthTopProgress->SetColor(fullColor);
  if (_StrengthTopProgressTweenColor) _StrengthTopProgressTweenColor->SetEnabled(true);
  if (_StrengthTopProgressTweenScale) _StrengthTopProgressTweenScale->SetEnabled(true);
  SetShown(_StrengthIconRed, true);
}

// Called when the boost starts and then from UpdateFunctionItems for as long as the label is
// visible.
void MainView::UpdateStrengthFreeTime() {
  if (_StrengthFreeTimeLabel)
    _StrengthFreeTimeLabel->SetText(
        std::to_string(WatchVideoManager::Instance().GetBuffLaveTime(RewardType::STRENGTHLEVLUP)) + "s");
}

void MainView::UpdateCoinFreeTime() {
  if (_CoinFreeTimeLabel)
    _CoinFreeTimeLabel->SetText(std::to_string(WatchVideoManager::Instance().GetBuffLaveTime(RewardType::AUTOCLICK)) +
                                "s");
}

// --- trainer level-up

void MainView::HandlerStrengthBtnClick(bool isFree) {
  // The bar is the gate, not the strength count. It is emptied below, so a second tap in the same
  // moment buys nothing, and during the boost it fills to 1 whatever strength the player has.
  if (!_StrengthProgress || _StrengthProgress->fillAmount() < 1) return;
  TrainerManager& trainer = TrainerManager::Instance();
  // Upgrades before the ratio is taken, so the new target is measured against the next level's
  // price.
  trainer.UpgradeTrainerLevel();
  // A free upgrade sends the bar back to full, ready for another; a paid one sends it only as far
  // as the strength now held reaches, say 0.4.
  if (isFree) {
    trainCostRate = 1;
  } else {
    trainCostRate = StrengthToUpgradeRatio();
  }
  _StrengthProgress->SetFillAmount(0);
  // The bar climbs back from 0 at one per second; the button works again once it is full.
  endFill = false;
  SoundManager::Instance().PlayOneShot(AudioClipType::ClickTrainerUpgradeBtn, 1, false);
  // Runs with endFill already false, so its strength refresh leaves the emptied bar at 0 for the
  // climb.
  UpdateOnLevelChange();
  UpdateClickGetCoinBtnStatus();
  PlayAll(_UpgradeEffects);
}

// --- per frame

void MainView::OnWindowUpdate() {
  UpdateTapping();
  UpdateFunctionItems();
  UpdateTrainerUpgradeBar();
}

// Works once per interval instead of each frame. The timer restarts from 0, so time beyond the
// interval is dropped and not carried over.
void MainView::UpdateFunctionItems() {
  tempTime += engine::Time::deltaTime();
  if (tempTime < interval) return;
  tempTime = 0;
  cantUpgradeCoutn = 0;
  // An item whose handle has gone empty is not counted, which keeps the total below itmeCount and
  // the flag false. With no items at all, 0 >= 0 holds and the flag is true.
  for (const auto& item : _FunctionItems)
    if (item && !item->UpdateBtnStatus()) ++cantUpgradeCoutn;
  // The free-coins offer waits for every item to be open and out of reach.
  WatchVideoManager::Instance().allBtnCanNotUpgrade = cantUpgradeCoutn >= itmeCount;
  // The label's own visibility tells whether a countdown is running; OnBuffStatusChange shows and
  // hides the strength one.
  if (_StrengthFreeTimeLabel && _StrengthFreeTimeLabel->gameObject()->activeSelf()) UpdateStrengthFreeTime();
  if (_CoinFreeTimeLabel && _CoinFreeTimeLabel->gameObject()->activeSelf()) UpdateCoinFreeTime();
}

// Moves the bar towards trainCostRate by the frame's time: a target of 0.4 takes about 0.4 seconds
// from empty. Once there, endFill hands the bar back to UpdateStrengthProgressStatus, so strength
// earned during the climb shows at the next strength change.
void MainView::UpdateTrainerUpgradeBar() {
  if (!_StrengthProgress) return;
  if (!endFill && _StrengthProgress->fillAmount() < trainCostRate) {
    _StrengthProgress->SetFillAmount(_StrengthProgress->fillAmount() + engine::Time::deltaTime());
  } else {
    endFill = true;
  }
}

// --- messages

std::vector<MessageName> MainView::AddMessage() {
  for (MessageName name :
       {MessageName::OnWindowShow, MessageName::OnWindowClose, MessageName::DiamondChangeAction,
        MessageName::CoinChangeAction, MessageName::StrengthChangeAction, MessageName::LevelChangeAction,
        MessageName::TrainerLevelChangeAction, MessageName::UpdateTrainerImage, MessageName::GuideStepClick,
        MessageName::BuffStatusChange, MessageName::FreeUpLevelStatusChange, MessageName::FreeCoinGet,
        MessageName::VideoFillStrength})
    notifyList.push_back(name);
  // A message handled in HandleMessage has to be in the list above as well. The names are appended
  // to notifyList, so calling this twice would list them twice.
  return notifyList;
}

void MainView::HandleMessage(const MessageBody& notification) {
  switch (notification.name) {
    case MessageName::OnWindowShow:
      // Remembered until the shop closes, because it decides who hands out a general reward in
      // OnWindowClosed.
      if (notification.ParamAs<WindowID>(0) == WindowID::ShopView) enterShop = true;
      break;
    case MessageName::OnWindowClose: OnWindowClosed(notification.ParamAs<WindowID>(0)); break;
    case MessageName::DiamondChangeAction: UpdateDiamondNum(); break;
    case MessageName::CoinChangeAction: UpdateCoinNum(); break;
    case MessageName::StrengthChangeAction: UpdateStrengthProgressStatus(); break;
    // This message refreshes the numbers; TrainerLevelChangeAction below only asks whether a guide
    // step has become due.
    case MessageName::LevelChangeAction:
      PlayAll(_UpgradeEffects);
      UpdateOnLevelChange();
      break;
    case MessageName::TrainerLevelChangeAction: GuideManager::Instance().CheckGuide(); break;
    case MessageName::UpdateTrainerImage: UpdateMaskColor(); break;
    case MessageName::GuideStepClick: {
      // GuideView stores the step before it sends this message, so the index read here is already
      // the step just touched. Step 1 upgrades the trainer and step 5 starts the tips; steps 2 to
      // 4 need nothing from this handler.
      int guide = CommonDataHandler::Instance().CurrentCompleteGuideIndex();
      if (guide == kGuideUpgradeStep)
        HandlerStrengthBtnClick(WatchVideoManager::Instance().BuffIsActive(RewardType::STRENGTHLEVLUP));
      else if (guide == kGuideFinished)
        StartTips();
      break;
    }
    case MessageName::BuffStatusChange:
      OnBuffStatusChange(notification.ParamAs<RewardType>(0), notification.ParamAs<bool>(1));
      break;
    case MessageName::FreeUpLevelStatusChange:
      // The paid and the free upgrade button replace each other, so exactly one of them is shown
      // after this message.
      isShowFreeUpLevelBtn = notification.ParamAs<bool>(0);
      SetShown(_TrainerUpgradeBtn, !isShowFreeUpLevelBtn);
      SetShown(_TrainerFreeUpgradeBtn, isShowFreeUpLevelBtn);
      break;
    case MessageName::FreeCoinGet: OnFreeCoinGet(notification.ParamAs<bool>(0)); break;
    case MessageName::VideoFillStrength: ShowFullStrengthProgress(); break;
    default: break;
  }
}

void MainView::OnWindowClosed(WindowID id) {
  switch (id) {
    // Only the coin effect is played here; closing this window changes no balance in this handler.
    case WindowID::OfflineView: PlayAll(_FullScreenCoin); break;
    case WindowID::ShopView: enterShop = false; break;
    // Over the shop, the shop hands the reward out itself.
    case WindowID::GeneralRewardView:
      if (!enterShop) HandOutGeneralReward();
      break;
    default: break;
  }
}

// Coins and strength are credited at once, while their effect plays; diamonds are credited a
// second later, after their animation.
void MainView::HandOutGeneralReward() {
  GeneralRewardManager& reward = GeneralRewardManager::Instance();
  GameDataManager& goods = GameDataManager::Instance();
  switch (reward.CurrentRewardType()) {
    case GeneralRewardType::COIN_ONLY:
      PlayAll(_FullScreenCoin);
      goods.GoodsChange(ItemType::Coin, reward.CoinRewardOnly(), true);
      break;
    case GeneralRewardType::STRENGTH_AND_COIN:
      PlayAll(_FullScreenCoin);
      goods.GoodsChange(ItemType::Coin, reward.CointhReward(), true);
      goods.GoodsChange(ItemType::Strength, reward.StrengthReward(), true);
      break;
    case GeneralRewardType::DIAMOND: {
      UICenterMasterManager* manager = UICenterMasterManager::Instance();
      engine::GameObject* popUpRoot = manager ? manager->UIPopUpWindowRoot.Get() : nullptr;
      EffectPoolManager::Instance().ShowCurrencyAnimEffect(popUpRoot,
                                                           CurrencyAnimModel(ItemType::Diamond, {0, 0, 0}, true));
      // Copied now, so the delayed grant pays this reward even if another one is put into the
      // manager within that second.
      int32_t diamonds = reward.DiamondReward();
      // The diamonds land when the fly-in reaches the balance.
      Invoke(
          [diamonds] {
            EffectPoolManager::Instance().HideCurrencyAnimEffect();
            GameDataManager::Instance().GoodsChange(ItemType::Diamond, diamonds, true);
          },
          1.0f);
      break;
    }
    case GeneralRewardType::None: break;
  }
}

// Reacts to two of the reward types, the auto-click and the level-up boost; any other is ignored.
void MainView::OnBuffStatusChange(RewardType type, bool isActive) {
  if (type == RewardType::AUTOCLICK) {
    OnAutoClickBuff(isActive);
    return;
  }
  if (type != RewardType::STRENGTHLEVLUP) return;
  if (isActive) {
    // For the length of the boost the bar climbs to full from wherever it stands, regardless of
    // strength, which opens the gate in HandlerStrengthBtnClick. The countdown takes the place of
    // the price.
    trainCostRate = 1;
    endFill = false;
    SetShown(_TrainerUpgradeCostLabel, false);
    SetShown(_StrengthFreeTimeLabel, true);
    UpdateStrengthFreeTime();
  } else {
    // Ends any climb still running and sets the bar straight to what the strength really covers,
    // for example from 1 down to 0.3. UpdateStrengthProgressStatus could not do this, as it never
    // lowers the bar.
    endFill = true;
    if (_StrengthProgress) _StrengthProgress->SetFillAmount(StrengthToUpgradeRatio());
    SetShown(_StrengthFreeTimeLabel, false);
    SetShown(_TrainerUpgradeCostLabel, true);
  }
}

void MainView::OnFreeCoinGet(bool isShow) {
  // The offer's own video timer belongs to the reward icons; here it is only placed and shown.
  if (isShow && _FlyCoin) _FlyCoin->SetLocalPosition(FLY_COIN_START);
  // The position is reset only on showing, so each offer starts from the same place.
  SetShown(_FlyCoin, isShow);
}

// --- tips

void MainView::StartTips() {
  // With an empty list the routine must not start: it would index tipsConfigs out of range and
  // take a remainder by zero.
  if (tipsCount == 0) return;
  // A second start (the guide finishing while tips already run) begins the cycle again.
  StopCoroutine(tipsRoutine);
  tipsRoutine = StartCoroutine(TipsRoutine());
}

// Clears the text as well as hiding the panel, so the old tip is not there when the panel returns.
void MainView::HideTip() {
  if (_TipsLabel) _TipsLabel->SetText("");
  SetShown(_Tips, false);
}

// Endless cycle of pause, typing, reading time and next tip. With a pause of 10 seconds, 2 of
// typing and 5 of reading, a new tip begins every 17 seconds. A restart begins with the first tip
// again.
engine::Routine MainView::TipsRoutine() {
  currentTipsIndex = 0;
  showTips = false;
  HideTip();
  co_await engine::WaitForSeconds{tipsInterval};
  while (true) {
    showTips = true;
    // The label stays hidden while its text is replaced and the typewriter rewound; otherwise the
    // whole tip could flash up before it is typed.
    SetShown(_TipsLabel, false);
    // Through the label's key, so that a change of language shows the tip in the new one.
    if (_TipsLabel)
      SetUILocalize(*_TipsLabel, tipsConfigs[currentTipsIndex].tips_key, [](gui::Label& label) {
        // The tip texts carry '#' where a comma is to be shown: "Eat#rest#train" becomes
        // "Eat,rest,train". The label is written again only if something was replaced.
        std::string text = label.text();
        std::replace(text.begin(), text.end(), '#', ',');
        if (text != label.text()) label.SetText(std::move(text));
      });
    SetShown(_Tips, true);
    // Cleared before the effect restarts. Cleared afterwards, it could wipe out the signal of a
    // very short tip, and the wait below would not end.
    tipsEffectFinish = false;
    if (_TipsEffect) _TipsEffect->ResetToBeginning();
    SetShown(_TipsLabel, true);
    // Without a typewriter nothing would ever raise the flag, so the wait is skipped and the
    // reading time starts at once.
    if (_TipsEffect) co_await engine::WaitUntil{[this] { return tipsEffectFinish; }};
    tipsEffectFinish = false;
    co_await engine::WaitForSeconds{showTipsTime};
    showTips = false;
    // Wraps round at the end of the list: three tips run 0, 1, 2, 0.
    currentTipsIndex = (currentTipsIndex + 1) % tipsCount;
    HideTip();
    co_await engine::WaitForSeconds{tipsInterval};
  }
}

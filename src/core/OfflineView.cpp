/*
 * Reads the offline earnings from OfflineManager once, when the window starts, and keeps them with
 * both factors in fields. The labels, the bars and the later payment work from these fields, so
 * the player gets the amounts that were shown. The three buttons differ in what they ask for
 * first, then meet in GrantAndClose, which pays, clears the offline time and closes the window.
 */
#include "core/OfflineView.h"

#include <array>
#include <memory>

#include "ads/PlayVideoUtils.h"
#include "analytics/EventStatsHelper.h"
#include "analytics/EventStatsName.h"
#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "core/GameDataManager.h"
#include "core/OfflineManager.h"
#include "core/TrainerManager.h"
#include "platform/engine/Material.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/Sprite.h"
#include "state/CommonDataHandler.h"
#include "ui/GameUIUtils.h"

namespace {

constexpr const char* kMalePortrait = "icon_fatman";
constexpr const char* kFemalePortrait = "icon_female";

// Multiply changes its object in place, so the work is done on a copy and the plain reward stays
// as it was.
BigNumber Scaled(const BigNumber& amount, int32_t rate) {
  BigNumber scaled = amount;
  scaled.Multiply(static_cast<double>(rate));
  return scaled;
}

}  // namespace

// The bracketed codes colour only the gain: "120" and "30" give "120 [FBF400]+30[-]".
std::string OfflineView::StrengthGainText(BigNumber strength, BigNumber gain) {
  const std::array<std::string, 2> parts{strength.ToString(), gain.ToString()};
  return gui::Localization::Format("{0} [FBF400]+{1}[-]", parts);
}

// The plain reward is the first share, so one is taken off; the zeros are appended as text: 5
// becomes 4, then "400".
std::string OfflineView::ExtraPercentText(int32_t rate) { return std::to_string(rate - 1) + "00"; }

void OfflineView::OnStartWindow() {
  BindButtons();
  FillView();
}

void OfflineView::BindButtons() {
  const std::array<std::pair<const char*, void (OfflineView::*)()>, 3> buttons{{
      {"_CloseBtn", &OfflineView::OnCloseBtnClick},
      {"_VideoBtn", &OfflineView::OnVideoBtnClick},
      {"_DiamondBtnSprite", &OfflineView::OnDiamondBtnClick},
  }};
  for (const auto& [name, handler] : buttons) {
    engine::GameObject* button = FindWidget(name);
    if (!button) continue;
    // The init-capture copies the member pointer, because a structured binding cannot be captured
    // by name in C++17 and the loop variable is gone by click time.
    gui::ClickListener::Get(*button).SetOnClick([this, handler = handler](engine::GameObject&) { (this->*handler)(); });
  }
}

void OfflineView::FillView() {
  EventStatsHelper::OnEvent(EventStatsName::Offline_Reward, "action", "show");
  OfflineManager& offline = OfflineManager::Instance();
  // Must be set before FillStrength runs, which reads the gain from this field. GrantAndClose
  // later pays from the same fields without asking OfflineManager again.
  _strengthAddValue = offline.GetOfflineStrength();
  _coinValue = offline.GetOfflineCoins();
  _adRate = offline.BaseConfig().offline_reward_ad_multi;
  _diamondRate = offline.BaseConfig().offline_reward_diamond_multi;

  if (auto* people = FindWidget<gui::Sprite>("_PeopleSprite"))
    people->SetSpriteName(CommonDataHandler::Instance().IsMaleCharacter() ? kMalePortrait : kFemalePortrait);
  if (auto* time = FindWidget<gui::Label>("_TimeLabel"))
    SetUILocalize(*time, std::string(UILocalizeKey::OfflineDesc_1), offline.OfflineTimeStr());
  FillStrength();
  if (auto* coin = FindWidget<gui::Label>("_CoinLabel")) coin->SetText(BigNumber(_coinValue).ToString());
  if (auto* video = FindWidget<gui::Label>("_VideoRateLabel"))
    SetUILocalize(*video, std::string(UILocalizeKey::ButtonTag_3), ExtraPercentText(_adRate));
  if (auto* diamond = FindWidget<gui::Label>("_DiamondRateLabel"))
    SetUILocalize(*diamond, std::string(UILocalizeKey::ButtonTag_3), ExtraPercentText(_diamondRate));
  if (auto* cost = FindWidget<gui::Label>("_DiamondCostLabel"))
    cost->SetText(std::to_string(offline.BaseConfig().offline_reward_diamond_cost));
}

void OfflineView::FillStrength() {
  BigNumber strength = GameDataManager::Instance().StrengthCount();
  BigNumber max = TrainerManager::Instance().TrainerSaveModel().StrengthMax;
  auto* label = FindWidget<gui::Label>("_StrengthLabel");
  auto* last = FindWidget<gui::Sprite>("_LastValueProgress");
  if (strength.IsBiggerThan(max)) {
    // A full bar gains nothing to show; the add bar keeps whatever the template gives it.
    if (label) label->SetText(BigNumber(strength).ToString());
    if (last) last->SetFillAmount(1);
    return;
  }
  if (label) label->SetText(StrengthGainText(strength, _strengthAddValue));
  // Dividing a copy leaves strength whole for the sum below; 30 of 120 fills 0.25.
  if (last) last->SetFillAmount(static_cast<float>(BigNumber(strength).Divide(max)));
  if (auto* add = FindWidget<gui::Sprite>("_AddValueProgress")) {
    // The bar's fill is green; a grey copy takes the template's gain colour instead.
    add->SetMaterial(std::make_shared<engine::Material>(std::string(gui::MaterialLook::kGrayShader)));
    // This bar is measured from zero, not from the end of the other one, so it needs strength plus
    // gain. With a maximum of 100 and strength 80, a gain of 10 fills 0.9 and a gain of 30 stops
    // at 1.
    BigNumber after = strength;
    after.Add(_strengthAddValue);
    add->SetFillAmount(after.IsBiggerThan(max) ? 1.0f : static_cast<float>(after.Divide(max)));
  }
}

void OfflineView::OnCloseBtnClick() {
  EventStatsHelper::OnEvent(EventStatsName::Offline_Reward, "action", "close");
  // Closing is not declining: factor 1 still pays the plain reward.
  GrantAndClose(1);
}

void OfflineView::OnVideoBtnClick() {
  // The callback may run after the window is gone, so it holds a handle it can test instead of a
  // bare this.
  engine::Handle<OfflineView> self(this);
  PlayVideoUtils::Instance().PlayAds(
      [self](bool isSuccess) {
        // A failed or skipped video leaves the offer open.
        if (isSuccess && self) self->GrantAndClose(self->_adRate);
      },
      ShowAdPlace::OfflineReward);
}

void OfflineView::OnDiamondBtnClick() {
  OfflineManager& offline = OfflineManager::Instance();
  // Without enough diamonds the shop opens and this offer stays open behind it, with nothing paid
  // or taken.
  if (!offline.IsDiamondEnough()) {
    GameUIUtils::ShowWindow(WindowID::ShopView);
    return;
  }
  EventStatsHelper::OnEvent(EventStatsName::Offline_Reward, "action", "click_diamond");
  // The cost goes in as a positive amount; the false flag makes it a deduction.
  GameDataManager::Instance().GoodsChange(ItemType::Diamond, offline.BaseConfig().offline_reward_diamond_cost, false);
  GrantAndClose(_diamondRate);
}

void OfflineView::GrantAndClose(int32_t rate) {
  GameDataManager& goods = GameDataManager::Instance();
  goods.GoodsChange(ItemType::Strength, Scaled(_strengthAddValue, rate), true);
  goods.GoodsChange(ItemType::Coin, Scaled(_coinValue, rate), true);
  // With the time at 0, ShowOfflineView's minimum test turns down another offer for the same
  // absence. The grants above do not depend on it, as they use the stored amounts.
  OfflineManager::Instance().SetOfflineTime(0);
  GameUIUtils::CloseWindow(WindowID::OfflineView);
}

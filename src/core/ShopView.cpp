/*
 * Builds the shop window once at creation, then reacts to messages and the close button. Creation
 * binds the widgets, fits header and list to the screen, and fills two grids from item templates
 * before the table around them is laid out. Later a diamond change refreshes the balance label,
 * and the closing of the reward window pays out what GeneralRewardManager holds. Coins are
 * credited at once, while diamonds go through ShopManager after their fly-in.
 */
#include "core/ShopView.h"

#include <string>

#include "ads/WatchVideoManager.h"
#include "analytics/EventStatsHelper.h"
#include "analytics/EventStatsName.h"
#include "config/AutoCsvReaderManager.h"
#include "core/CoinItem.h"
#include "core/GameDataManager.h"
#include "core/GeneralRewardManager.h"
#include "core/ShopItem.h"
#include "core/ShopManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Template.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/DragArea.h"
#include "platform/gui/Grid.h"
#include "platform/gui/Label.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Table.h"
#include "state/CommonDataHandler.h"
#include "ui/AdapterUtils.h"
#include "ui/CurrencyAnimModel.h"
#include "ui/EffectPoolManager.h"
#include "ui/GameUIUtils.h"
#include "ui/ResourceConst.h"
#include "ui/ResourcePool.h"
#include "ui/UICenterMasterManager.h"

// --- creation

void ShopView::OnCreatWindow() {
  EventStatsHelper::OnEvent(EventStatsName::Shop_Free_Diamond, "action", "show");
  // Comes first because all the steps below work on the handles it fills. A widget that is not
  // found leaves its handle empty, and the step that needs it is skipped.
  BindWidgets();
  AnchorToScreen();
  if (_ScrollView && _DargScrollView) AdapterUtils::AdaptScrollView(*_ScrollView, *_DargScrollView, true);
  if (_CloseBtn) {
    // The callback keeps a handle instead of a bare this and tests it on each click, so a click
    // does nothing once the handle is empty.
    engine::Handle<ShopView> self(this);
    gui::ClickListener::Get(*_CloseBtn).SetOnClick([self](engine::GameObject&) {
      if (self) self->OnCloseBtnClick();
    });
  }
  UpdateDiamondNum();
  BuildDiamondItems();
  BuildCoinItems();
  // Last, because the table has to place the lists with their items already in them.
  if (_UITable) _UITable->Reposition();
}

void ShopView::BindWidgets() {
  _CloseBtn = FindWidget("_CloseBtn");
  _TopGo = FindWidget("_TopGo");
  _DiamondValueLabel = FindWidget<gui::Label>("_DiamondValueLabel");
  _UIGrid = FindWidget<gui::Grid>("_UIGrid");
  _CoinItemGrid = FindWidget<gui::Grid>("_CoinItemGrid");
  _UITable = FindWidget<gui::Table>("_UITable");
  _ScrollView = FindWidget<gui::ScrollView>("_ScrollView");
  _DargScrollView = FindWidget<gui::DragArea>("_DargScrollView");
  // Emptied first so that binding again would not list the same particle systems twice.
  _CoinEffect.clear();
  if (engine::GameObject* effect = FindWidget("_CoinEffect"))
    for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
      _CoinEffect.emplace_back(system);
}

void ShopView::AnchorToScreen() {
  float extra = AdapterUtils::GetAddHight();
  if (extra <= 0 || !_TopGo) return;
  engine::Vec3 at = _TopGo->localPosition();
  // The header moves up by half of the extra height: with 100 extra, a header at y 400 goes to
  // 450. Screens without extra height keep the template's position.
  _TopGo->SetLocalPosition({at.x, at.y + extra / 2, at.z});
}

engine::GameObject* ShopView::AddItem(const char* templateName, gui::Grid& grid) {
  auto item = ResourcePool::Instance().GetItemTemplate(templateName, false);
  if (!item) return nullptr;
  // The copy is created under the grid's object, so the grid's later Reposition includes it.
  return engine::Instantiate(*item, grid.gameObject());
}

void ShopView::BuildDiamondItems() {
  if (!_UIGrid) return;
  if (engine::GameObject* object = AddItem(ResourceConst::SHOP_ITEM, *_UIGrid)) {
    freeDiamondItem = object->GetComponent<ShopItem>();
    if (freeDiamondItem)
      freeDiamondItem->InitFreeItem();
    else
      engine::Log::Error("ShopView: the item template ", ResourceConst::SHOP_ITEM, " has no ShopItem");
  }
  _UIGrid->Reposition();
}

void ShopView::BuildCoinItems() {
  if (!_CoinItemGrid) return;
  coinItems.clear();
  for (const auto& [coinId, row] : AutoCsvReaderManager::Instance().ShopCoinConfigCSVAutoModelDic()) {
    engine::GameObject* object = AddItem(ResourceConst::COIN_ITEM, *_CoinItemGrid);
    // Stops instead of trying the next row: all packs use the same template, so one that is
    // missing now would be missing for each row. The same holds for the component test below,
    // which therefore logs once and not once per pack.
    if (!object) break;
    CoinItem* item = object->GetComponent<CoinItem>();
    if (!item) {
      engine::Log::Error("ShopView: the item template ", ResourceConst::COIN_ITEM, " has no CoinItem");
      break;
    }
    // The pack id makes the names distinct: pack 3 gets the template's name followed by _3.
    object->SetName(std::string(ResourceConst::COIN_ITEM) + "_" + std::to_string(coinId));
    item->InitItem(row);
    coinItems.emplace_back(item);
  }
  _CoinItemGrid->Reposition();
}

// --- messages

std::vector<MessageName> ShopView::AddMessage() {
  // Appended to the inherited list, so names already in it stay subscribed.
  notifyList.push_back(MessageName::DiamondChangeAction);
  notifyList.push_back(MessageName::OnWindowClose);
  return notifyList;
}

void ShopView::HandleMessage(const MessageBody& notification) {
  switch (notification.name) {
    case MessageName::DiamondChangeAction: UpdateDiamondNum(); break;
    case MessageName::OnWindowClose:
      // The message comes for other windows too; parameter 0 tells which one closed.
      if (notification.ParamAs<WindowID>(0) == WindowID::GeneralRewardView) HandOutGeneralReward();
      break;
    default: break;
  }
}

void ShopView::UpdateDiamondNum() {
  if (_DiamondValueLabel) _DiamondValueLabel->SetText(std::to_string(GameDataManager::Instance().DiamondCount()));
}

void ShopView::HandOutGeneralReward() {
  GeneralRewardManager& reward = GeneralRewardManager::Instance();
  // The type selects which stored amount is valid to read: CoinRewardOnly for COIN_ONLY,
  // DiamondReward for DIAMOND.
  switch (reward.CurrentRewardType()) {
    case GeneralRewardType::COIN_ONLY:
      for (auto& system : _CoinEffect)
        if (system) system->Play();
      GameDataManager::Instance().GoodsChange(ItemType::Coin, reward.CoinRewardOnly(), true);
      break;
    case GeneralRewardType::DIAMOND: {
      UICenterMasterManager* manager = UICenterMasterManager::Instance();
      engine::GameObject* popUpRoot = manager ? manager->UIPopUpWindowRoot.Get() : nullptr;
      EffectPoolManager::Instance().ShowCurrencyAnimEffect(popUpRoot,
                                                           CurrencyAnimModel(ItemType::Diamond, {0, 0, 0}, false));
      // The count is read now and handed over by value, so a reward stored during the flight
      // cannot change it. The delay equals the flight time, which makes the balance rise as the
      // diamonds land.
      ShopManager::Instance().AddDiamondsAfterFlyIn(reward.DiamondReward(), DIAMOND_FLY_TIME);
      break;
    }
    // No producer opens these over the shop.
    case GeneralRewardType::STRENGTH_AND_COIN:
    case GeneralRewardType::None: break;
  }
}

// --- buttons

void ShopView::OnCloseBtnClick() {
  // The counting skips a visit whose free-diamond video was watched.
  WatchVideoManager::Instance().ShopViewCloseInterstitial();
  // Has to follow the interstitial call, which still needs to see the flag of this visit. Clearing
  // it makes the next visit start as one without a watched video.
  CommonDataHandler::Instance().SetHavePayAction(false);
  GameUIUtils::CloseWindow(WindowID::ShopView);
}

/*
 * Shows one coin pack and keeps its buy button in step with the diamond balance. InitItem copies
 * the row into config, and both the click and the button state read id and price from that copy,
 * so it has to run before either means anything. A click only passes the id to ShopManager; the
 * button is judged again when DiamondChangeAction arrives.
 */
#include "core/CoinItem.h"

#include <string>

#include "core/ShopManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/Sprite.h"
#include "ui/GameUtility.h"
#include "ui/SpriteExtension.h"

void CoinItem::OnComponentAwake() { BindWidgets(); }

void CoinItem::BindWidgets() {
  // OnComponentAwake and InitItem both come here, and the flag keeps the click handler to one
  // binding. Without a game object the flag stays false, so a later call can still bind.
  if (bound || !gameObject()) return;
  bound = true;
  engine::GameObject& root = *gameObject();
  _CoinNumLabel = GameUtility::FindPart<gui::Label>(root, "_CoinNumLabel");
  _DiamondCostLabel = GameUtility::FindPart<gui::Label>(root, "_DiamondCostLabel");
  _IconSprite = GameUtility::FindPart<gui::Sprite>(root, "_IconSprite");
  _BuyBtnSprite = GameUtility::FindPart<gui::Sprite>(root, "_BuyBtnSprite");
  if (_BuyBtnSprite) {
    // The listener holds a handle instead of a bare this, so a click after the item is gone does
    // nothing.
    engine::Handle<CoinItem> self(this);
    gui::ClickListener::Get(*_BuyBtnSprite->gameObject()).SetOnClick([self](engine::GameObject&) {
      if (self) self->OnBuyBtnClick();
    });
  }
}

void CoinItem::InitItem(const ShopCoinConfigCSVAutoModel& row) {
  BindWidgets();
  config = row;
  if (_CoinNumLabel) _CoinNumLabel->SetText(ShopManager::Instance().GetCoinsNum(config.coin_id).ToString());
  if (_IconSprite) _IconSprite->SetSpriteName(config.coin_resource);
  if (_DiamondCostLabel) _DiamondCostLabel->SetText(std::to_string(config.goods_diamond_cost));
  UpdateBtnStatus();
}

void CoinItem::UpdateBtnStatus() {
  if (_BuyBtnSprite)
    SpriteExtension::SetBtnState(*_BuyBtnSprite, ShopManager::Instance().IsCanBuyCoins(config.goods_diamond_cost));
}

void CoinItem::OnBuyBtnClick() { ShopManager::Instance().BuyCoins(config.coin_id); }

std::vector<MessageName> CoinItem::AddMessage() {
  messageList.push_back(MessageName::DiamondChangeAction);
  return messageList;
}

void CoinItem::HandleMessage(const MessageBody& message) {
  if (message.name == MessageName::DiamondChangeAction) UpdateBtnStatus();
}

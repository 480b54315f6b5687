#include "core/CoinItem.h"

#include <string>

#include "core/ShopManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/Sprite.h"
#include "ui/SpriteExtension.h"

namespace {

template <class T>
engine::Handle<T> FindIn(engine::GameObject& root, const char* name) {
  engine::GameObject* found = root.FindDescendant(name);
  T* component = found ? found->GetComponent<T>() : nullptr;
  if (!component) engine::Log::Error("CoinItem: the template has no ", name);
  return engine::Handle<T>(component);
}

}  // namespace

void CoinItem::OnComponentAwake() { BindWidgets(); }

void CoinItem::BindWidgets() {
  if (bound || !gameObject()) return;
  bound = true;
  engine::GameObject& root = *gameObject();
  _CoinNumLabel = FindIn<gui::Label>(root, "_CoinNumLabel");
  _DiamondCostLabel = FindIn<gui::Label>(root, "_DiamondCostLabel");
  _IconSprite = FindIn<gui::Sprite>(root, "_IconSprite");
  _BuyBtnSprite = FindIn<gui::Sprite>(root, "_BuyBtnSprite");
  if (_BuyBtnSprite) {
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
  if (_BuyBtnSprite) SpriteExtension::SetBtnState(*_BuyBtnSprite, ShopManager::Instance().IsCanBuyCoins(config.goods_diamond_cost));
}

void CoinItem::OnBuyBtnClick() { ShopManager::Instance().BuyCoins(config.coin_id); }

std::vector<MessageName> CoinItem::AddMessage() {
  messageList.push_back(MessageName::DiamondChangeAction);
  return messageList;
}

void CoinItem::HandleMessage(const MessageBody& message) {
  if (message.name == MessageName::DiamondChangeAction) UpdateBtnStatus();
}

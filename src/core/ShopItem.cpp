/*
 * Binds the item's widgets once, dresses them as the free diamond offer and turns a tap into a
 * rewarded video. The video's result goes to ShopManager's static handler, not back to this
 * object.
 */
#include "core/ShopItem.h"

#include <string>

#include "ads/PlayVideoUtils.h"
#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "core/ShopManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/Sprite.h"
#include "ui/GameUtility.h"

namespace {

constexpr const char* kFreeDiamondIcon = "icon_diamond1";

}  // namespace

void ShopItem::OnComponentAwake() { BindWidgets(); }

void ShopItem::BindWidgets() {
  // InitFreeItem binds too, so it works whether or not the awake call came first; the flag keeps
  // the listener from being set twice. Without a game object the flag stays false and a later call
  // can still bind.
  if (bound || !gameObject()) return;
  bound = true;
  engine::GameObject& root = *gameObject();
  _NumLabel = GameUtility::FindPart<gui::Label>(root, "_NumLabel");
  _PriceLabel = GameUtility::FindPart<gui::Label>(root, "_PriceLabel");
  _IconSprite = GameUtility::FindPart<gui::Sprite>(root, "_IconSprite");
  _FreeBtn = GameUtility::FindPart(root, "_FreeBtn");
  _BuyBtn = GameUtility::FindPart(root, "_BuyBtn");
  if (_FreeBtn) {
    // The listener holds a handle and tests it, so it does not rely on the item outliving the
    // click.
    engine::Handle<ShopItem> self(this);
    gui::ClickListener::Get(*_FreeBtn).SetOnClick([self](engine::GameObject&) {
      if (self) self->OnFreeBtnClick();
    });
  }
}

void ShopItem::InitFreeItem() {
  BindWidgets();
  if (_FreeBtn) _FreeBtn->SetActive(true);
  if (_BuyBtn) _BuyBtn->SetActive(false);
  if (_PriceLabel) _PriceLabel->gameObject()->SetActive(false);
  if (_NumLabel) SetUILocalize(*_NumLabel, std::string(UILocalizeKey::ShopView_ShopDiamondRandom));
  if (_IconSprite) _IconSprite->SetSpriteName(kFreeDiamondIcon);
}

void ShopItem::OnFreeBtnClick() {
  // The result comes with a later tick, when the shop may be gone; the grant does not need it.
  PlayVideoUtils::Instance().PlayAds(&ShopManager::OnFreeDiamondVideo, ShowAdPlace::ShopFreeDiamond);
}

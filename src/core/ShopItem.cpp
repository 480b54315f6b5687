#include "core/ShopItem.h"

#include <string>

#include "ads/PlayVideoUtils.h"
#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "core/ShopManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/Sprite.h"

namespace {

constexpr const char* kFreeDiamondIcon = "icon_diamond1";

engine::GameObject* FindObject(engine::GameObject& root, const char* name) {
  engine::GameObject* found = root.FindDescendant(name);
  if (!found) engine::Log::Error("ShopItem: the template has no ", name);
  return found;
}

template <class T>
engine::Handle<T> FindIn(engine::GameObject& root, const char* name) {
  engine::GameObject* found = FindObject(root, name);
  T* component = found ? found->GetComponent<T>() : nullptr;
  if (found && !component) engine::Log::Error("ShopItem: ", name, " lacks its component");
  return engine::Handle<T>(component);
}

}  // namespace

void ShopItem::OnComponentAwake() { BindWidgets(); }

void ShopItem::BindWidgets() {
  if (bound || !gameObject()) return;
  bound = true;
  engine::GameObject& root = *gameObject();
  _NumLabel = FindIn<gui::Label>(root, "_NumLabel");
  _PriceLabel = FindIn<gui::Label>(root, "_PriceLabel");
  _IconSprite = FindIn<gui::Sprite>(root, "_IconSprite");
  _FreeBtn = FindObject(root, "_FreeBtn");
  _BuyBtn = FindObject(root, "_BuyBtn");
  if (_FreeBtn) {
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

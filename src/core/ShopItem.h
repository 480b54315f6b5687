// ShopItem: an item of the shop's diamond list. The one the shop has is the free item: a random
// handful of diamonds for a rewarded video, usable again right after each video. The template
// also carries a price label and a buy button for priced items; the free item keeps them
// hidden. Widgets are found by name in the item's own subtree.
#pragma once

#include "ui/ComponentBase.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui

class ShopItem : public ComponentBase {
 public:
  // Shows the free offer: the video button up, the price and buy button hidden.
  void InitFreeItem();
  void OnFreeBtnClick();

 protected:
  void OnComponentAwake() override;

 private:
  void BindWidgets();

  engine::Handle<gui::Label> _NumLabel, _PriceLabel;
  engine::Handle<gui::Sprite> _IconSprite;
  engine::Handle<engine::GameObject> _FreeBtn, _BuyBtn;
  bool bound = false;
};

// CoinItem: one coin pack of the shop's list: its icon, the coins it gave when the shop opened,
// its diamond price and the buy button, which is enabled exactly while the diamonds cover the
// price. The amount shown is not refreshed while the shop stays open; the purchase pays at the
// income of its own moment. Widgets are found by name in the item's own subtree.
#pragma once

#include <vector>

#include "config/ShopCoinConfigCSVAutoModel.h"
#include "ui/ComponentBase.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui

class CoinItem : public ComponentBase {
 public:
  // Shows the pack of the row and binds the buy button.
  void InitItem(const ShopCoinConfigCSVAutoModel& row);
  // Enables the buy button when the diamonds cover the price, greys it otherwise.
  void UpdateBtnStatus();
  void OnBuyBtnClick();

  const ShopCoinConfigCSVAutoModel& Config() const { return config; }

 protected:
  void OnComponentAwake() override;
  std::vector<MessageName> AddMessage() override;
  void HandleMessage(const MessageBody& message) override;

 private:
  void BindWidgets();

  engine::Handle<gui::Label> _CoinNumLabel, _DiamondCostLabel;
  engine::Handle<gui::Sprite> _IconSprite, _BuyBtnSprite;
  ShopCoinConfigCSVAutoModel config;
  bool bound = false;
};

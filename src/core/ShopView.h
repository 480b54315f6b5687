// ShopView: the coin shop, a full-screen window over the main screen. A header with the title,
// the diamond balance and the close button, and a scrolling list with the free-diamond item on
// top and one item per coin pack below. The lists are built when the window is created, so the
// pack amounts are those of the income at opening. While the shop is open it hands out the
// general reward when that window closes (the main screen leaves it alone meanwhile), and its
// closing may show the shop interstitial.
#pragma once

#include <vector>

#include "ui/WindowBase.h"

namespace engine {
class ParticleSystem;
}
namespace gui {
class DragArea;
class Grid;
class Label;
class ScrollView;
class Table;
}  // namespace gui
class CoinItem;
class ShopItem;

class ShopView : public WindowBase {
 public:
  // How long the diamond fly-in flies before the diamonds land.
  static constexpr float DIAMOND_FLY_TIME = 1.0f;

  // --- the lists as built, in order
  const std::vector<engine::Handle<CoinItem>>& CoinItems() const { return coinItems; }
  const engine::Handle<ShopItem>& FreeDiamondItem() const { return freeDiamondItem; }

 protected:
  void OnCreatWindow() override;
  std::vector<MessageName> AddMessage() override;
  void HandleMessage(const MessageBody& notification) override;

 private:
  // --- creation
  void BindWidgets();
  // On a tall screen the header rides with the top edge; the list then grows downward.
  void AnchorToScreen();
  void BuildDiamondItems();
  void BuildCoinItems();
  engine::GameObject* AddItem(const char* templateName, gui::Grid& grid);

  // --- messages and buttons
  void UpdateDiamondNum();
  void HandOutGeneralReward();
  void OnCloseBtnClick();

  engine::Handle<engine::GameObject> _CloseBtn, _TopGo;
  engine::Handle<gui::Label> _DiamondValueLabel;
  engine::Handle<gui::Grid> _UIGrid, _CoinItemGrid;
  engine::Handle<gui::Table> _UITable;
  engine::Handle<gui::ScrollView> _ScrollView;
  engine::Handle<gui::DragArea> _DargScrollView;
  std::vector<engine::Handle<engine::ParticleSystem>> _CoinEffect;

  engine::Handle<ShopItem> freeDiamondItem;
  std::vector<engine::Handle<CoinItem>> coinItems;
};

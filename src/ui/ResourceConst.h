// ResourceConst: asset names that several screens share, so a renamed asset is renamed once.
#pragma once

class ResourceConst {
 public:
  static constexpr const char* COIN_ITEM = "CoinItem";
  static constexpr const char* SHOP_ITEM = "ShopItem";
  static constexpr const char* CASHBOX_ITEM = "CashBoxItem";
  static constexpr const char* CASH_1_MATERIAL = "Cash_1";
  static constexpr const char* COMMON_VIEW_ATLAS = "CommonViewAtlas";
  static constexpr const char* HEAD_ICON = "HeadIcon/head_icon";
  static constexpr const char* COIN_EFFECT = "Effect/CoinButton";
  static constexpr const char* CURRENCY_EFFECT = "Pool/CurrencyAnimView";
};

// ShopCoinConfigCSVAutoModel: one row of CSV/shop_coin_config: the coin packs of the shop, priced in diamonds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct ShopCoinConfigCSVAutoModel {
  static constexpr std::string_view TypeName = "CSV.AutoConfigCsv.ShopCoinConfigCSVAutoModel";

  int32_t coin_id = 0;
  // the pack gives this many seconds of the current coin income
  int32_t coin_time_count = 0;
  // price in diamonds
  int32_t goods_diamond_cost = 0;
  // sprite of the pack
  std::string coin_resource;

  template <class Visit>
  static void VisitFields(Visit&& visit) {
    visit("coin_id", &ShopCoinConfigCSVAutoModel::coin_id);
    visit("coin_time_count", &ShopCoinConfigCSVAutoModel::coin_time_count);
    visit("goods_diamond_cost", &ShopCoinConfigCSVAutoModel::goods_diamond_cost);
    visit("coin_resource", &ShopCoinConfigCSVAutoModel::coin_resource);
  }
};

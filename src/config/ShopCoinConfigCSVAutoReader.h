// ShopCoinConfigCSVAutoReader: reads CSV/shop_coin_config into its rows in file order and the rows by `coin_id`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/BaseAutoCSVReader.h"
#include "config/ShopCoinConfigCSVAutoModel.h"

class ShopCoinConfigCSVAutoReader : public BaseAutoCSVReader<ShopCoinConfigCSVAutoModel> {
 public:
  static constexpr std::string_view kPath = "CSV/shop_coin_config";

  // Reads the table at once; a table that fails to load throws CSVLoadError.
  ShopCoinConfigCSVAutoReader();
  void LoadData();

  std::vector<ShopCoinConfigCSVAutoModel> ShopCoinConfigCSVAutoModelList;
  CSVAutoModelDic<int32_t, ShopCoinConfigCSVAutoModel> ShopCoinConfigCSVAutoModelDic;
};

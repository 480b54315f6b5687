/*
 * Loads the coin packs on construction, first as a list and then as a coin_id index over that
 * list.
 */
#include "config/ShopCoinConfigCSVAutoReader.h"

ShopCoinConfigCSVAutoReader::ShopCoinConfigCSVAutoReader() { LoadData(); }

void ShopCoinConfigCSVAutoReader::LoadData() {
  ShopCoinConfigCSVAutoModelList = RealLoadConfig(ShopCoinConfigCSVAutoModel::TypeName, kPath);
  ShopCoinConfigCSVAutoModelDic = IndexBy(ShopCoinConfigCSVAutoModelList, &ShopCoinConfigCSVAutoModel::coin_id);
}

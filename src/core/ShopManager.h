// ShopManager: the rules of the coin shop: what a coin pack gives at this moment (seconds of the
// trainer's current coin income), whether the diamonds cover a price, buying a pack (the coins
// wait in GeneralRewardManager until its window closes), and the free item's random diamond
// count. A scene singleton without state of its own (the count draws from RandomUtils); it also
// carries the shop's delayed diamond hand-out, so that closing the shop within that second
// loses nothing. Main thread only.
#pragma once

#include <cstdint>

#include "config/ShopCoinConfigCSVAutoModel.h"
#include "core/BigNumber.h"
#include "ui/SceneSingleton.h"

class ShopManager : public SceneSingleton<ShopManager> {
 public:
  // The coins of the pack now: a copy of CoinAddSpeed times its coin_time_count; 0 (logged)
  // for a pack the table does not have.
  BigNumber GetCoinsNum(int coinId);
  // The diamonds reach `cost`.
  bool IsCanBuyCoins(int cost);
  // Spends the pack's price and opens the general reward window with its coins pending;
  // nothing when the diamonds fall short or the pack is unknown.
  void BuyCoins(int coinId);
  // A random count from the lower bound of shop_free_diamond_range (included) up to its upper
  // bound (excluded); the lower bound when the range is empty, 0 (logged) without a range.
  int FreeDiamon();

  // The free item's video came back: a watched one marks the visit as paid and opens the
  // general reward window with FreeDiamon() diamonds pending; a failed one grants nothing.
  static void OnFreeDiamondVideo(bool isSuccess);

  // Adds the diamonds and recycles the oldest currency fly-in after `delaySeconds` of game time
  // (the fly-in's length), even if the shop has closed meanwhile.
  void AddDiamondsAfterFlyIn(int32_t diamonds, float delaySeconds);

  // The pack's table row; null (logged) when there is none.
  static const ShopCoinConfigCSVAutoModel* FindPack(int coinId);
};

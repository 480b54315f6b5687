/*
 * Sells coin packs for diamonds and grants the free item's diamonds. Neither path pays out at
 * once: type and amount are stored in GeneralRewardManager, the reward window opens, and ShopView
 * pays the stored amount when that window closes. For diamonds ShopView then comes back to
 * AddDiamondsAfterFlyIn, which credits them after a delay.
 */
#include "core/ShopManager.h"

#include <random>
#include <vector>

#include "config/AutoCsvReaderManager.h"
#include "core/GameDataManager.h"
#include "core/GeneralRewardManager.h"
#include "core/RandomUtils.h"
#include "core/TrainerManager.h"
#include "platform/engine/Log.h"
#include "state/CommonDataHandler.h"
#include "ui/EffectPoolManager.h"
#include "ui/GameUIUtils.h"

const ShopCoinConfigCSVAutoModel* ShopManager::FindPack(int coinId) {
  const ShopCoinConfigCSVAutoModel* row =
      AutoCsvReaderManager::Instance().ShopCoinConfigCSVAutoModelDic().TryGet(coinId);
  if (!row) engine::Log::Error("ShopManager: shop_coin_config has no pack ", coinId);
  return row;
}

BigNumber ShopManager::GetCoinsNum(int coinId) {
  const ShopCoinConfigCSVAutoModel* row = FindPack(coinId);
  if (!row) return BigNumber();
  // The stored speed is copied: BigNumber arithmetic changes the number it is called on.
  BigNumber coins = TrainerManager::Instance().TrainerSaveModel().CoinAddSpeed;
  // With a CoinAddSpeed of 20 and a coin_time_count of 60 the pack gives 1200 coins.
  coins.Multiply(static_cast<double>(row->coin_time_count));
  return coins;
}

bool ShopManager::IsCanBuyCoins(int cost) {
  return GameDataManager::Instance().CurrencyIsEnough(ItemType::Diamond, static_cast<int32_t>(cost));
}

void ShopManager::BuyCoins(int coinId) {
  const ShopCoinConfigCSVAutoModel* row = FindPack(coinId);
  if (!row || !IsCanBuyCoins(row->goods_diamond_cost)) return;
  // The amount is passed as a positive number; false spends it, where a credit passes true.
  GameDataManager::Instance().GoodsChange(ItemType::Diamond, row->goods_diamond_cost, false);
  GeneralRewardManager& reward = GeneralRewardManager::Instance();
  reward.SetCurrentRewardType(GeneralRewardType::COIN_ONLY);
  // At the income of this moment, which may have grown since the shop's labels were made.
  reward.SetCoinRewardOnly(GetCoinsNum(coinId));
  GameUIUtils::ShowWindow(WindowID::GeneralRewardView);
}

int ShopManager::FreeDiamon() {
  const std::vector<int32_t>& range =
      AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative().shop_free_diamond_range;
  if (range.size() < 2) {
    engine::Log::Error("ShopManager: base_config has no shop_free_diamond_range of two numbers");
    return range.empty() ? 0 : range[0];
  }
  // A range of {5, 10} draws 5 to 9. {5, 5} returns here, because the distribution would otherwise
  // get the bounds 5 and 4, and its lower bound must not exceed its upper one.
  if (range[1] <= range[0]) return range[0];
  return std::uniform_int_distribution<int>(range[0], range[1] - 1)(RandomUtils::Generator());
}

void ShopManager::OnFreeDiamondVideo(bool isSuccess) {
  if (!isSuccess) return;
  // A visit with a watched video skips the shop-close interstitial.
  CommonDataHandler::Instance().SetHavePayAction(true);
  GeneralRewardManager& reward = GeneralRewardManager::Instance();
  reward.SetCurrentRewardType(GeneralRewardType::DIAMOND);
  // Drawn once and stored, so the payout uses this same number instead of a second draw.
  reward.SetDiamondReward(Instance().FreeDiamon());
  GameUIUtils::ShowWindow(WindowID::GeneralRewardView);
}

void ShopManager::AddDiamondsAfterFlyIn(int32_t diamonds, float delaySeconds) {
  // The callback holds its own copy of the count and reaches everything else through singletons.
  Invoke(
      [diamonds] {
        EffectPoolManager::Instance().HideCurrencyAnimEffect();
        GameDataManager::Instance().GoodsChange(ItemType::Diamond, diamonds, true);
      },
      delaySeconds);
}

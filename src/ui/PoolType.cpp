/*
 * Maps each pool kind to the text used in copy names and error lines.
 */
#include "ui/PoolType.h"

std::string_view PoolTypeName(PoolType type) {
  switch (type) {
    case PoolType::Default: return "Default";
    case PoolType::CoinBtnEffect: return "CoinBtnEffect";
    case PoolType::CurrencyAnimView: return "CurrencyAnimView";
    case PoolType::CurrencyCollect: return "CurrencyCollect";
    case PoolType::RewardDiamonItem: return "RewardDiamonItem";
    case PoolType::RewardCoinItem: return "RewardCoinItem";
  }
  // Reached by list numbers cast to PoolType that match no member, such as 9.
  return "Unknown";
}

// PoolType: the kinds of pooled objects; a pool's copies are named after their kind.
#pragma once

#include <string_view>

enum class PoolType {
  Default = 0,
  CoinBtnEffect = 1,
  CurrencyAnimView = 2,
  CurrencyCollect = 3,
  RewardDiamonItem = 4,
  RewardCoinItem = 5,
};

// The member's name ("CoinBtnEffect"); "Unknown" for a value outside the enumeration.
std::string_view PoolTypeName(PoolType type);

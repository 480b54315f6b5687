// GameDataManager: the one gate through which game logic tests and changes the balances of
// coins, diamonds and strength. It holds no state of its own: every balance lives in the player
// data (CommonDataHandler), and every change is written there first and then announced on the
// bus (CoinChangeAction, DiamondChangeAction, StrengthChangeAction), so a handler that reads the
// balance sees the new one. A spend the balance cannot cover is refused with false and changes
// nothing. Main thread only.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/BigNumber.h"
#include "core/ItemType.h"
#include "ui/Singleton.h"

class GameDataManager : public Singleton<GameDataManager> {
 public:
  GameDataManager() = default;

  // --- balances as stored (a big number comes back as a fresh copy on every read)
  BigNumber CoinCount() const;
  void SetCoinCount(const BigNumber& value);
  int64_t DiamondCount() const;
  void SetDiamondCount(int64_t value);
  BigNumber StrengthCount() const;
  void SetStrengthCount(const BigNumber& value);

  // --- the generic forms: an amount is a 32- or 64-bit integer, a double or a BigNumber;
  // any other type counts as 0
  template <class T>
  bool CurrencyIsEnough(ItemType type, const T& cost) const;
  template <class T>
  bool GoodsChange(ItemType type, const T& value, bool isIncrease);

  // --- one good each; an increase never fails (strength stops at the trainer's StrengthMax)
  bool CoinChange(BigNumber changeValue, bool isIncrease);
  bool DiamondChange(int64_t changeValue, bool isIncrease);
  bool StrengthChange(BigNumber changeValue, bool isIncrease);

  // The first launch's starting balances and offline stamp; sends nothing.
  void SendOriginValue();

  // --- amount conversions
  template <class T>
  static double GetNumber(const T& value);
  template <class T>
  static BigNumber GetBigNumber(const T& value);
  // A diamond amount: the double truncated toward zero (saturated at the 64-bit limits, 0 for NaN).
  static int64_t ToDiamonds(double value);

 private:
  template <class T>
  static constexpr bool kIsAmount = std::is_same_v<T, double> || std::is_same_v<T, BigNumber> ||
                                    (std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool> &&
                                     (sizeof(T) == 4 || sizeof(T) == 8));

  bool IsEnough(ItemType type, BigNumber cost) const;
};

template <class T>
double GameDataManager::GetNumber(const T& value) {
  if constexpr (std::is_same_v<T, BigNumber>) {
    return value.CurrentDoubleNumber();
  } else if constexpr (kIsAmount<T>) {
    return static_cast<double>(value);
  } else {
    return 0;
  }
}

template <class T>
BigNumber GameDataManager::GetBigNumber(const T& value) {
  if constexpr (std::is_same_v<T, BigNumber>) {
    return value;
  } else if constexpr (kIsAmount<T>) {
    return BigNumber().SetNumber(static_cast<double>(value));
  } else {
    return BigNumber();
  }
}

template <class T>
bool GameDataManager::CurrencyIsEnough(ItemType type, const T& cost) const {
  if (type == ItemType::Diamond) return DiamondCount() >= ToDiamonds(GetNumber(cost));
  return IsEnough(type, GetBigNumber(cost));
}

template <class T>
bool GameDataManager::GoodsChange(ItemType type, const T& value, bool isIncrease) {
  switch (type) {
    case ItemType::Coin: return CoinChange(GetBigNumber(value), isIncrease);
    case ItemType::Diamond: return DiamondChange(ToDiamonds(GetNumber(value)), isIncrease);
    case ItemType::Strength: return StrengthChange(GetBigNumber(value), isIncrease);
  }
  return false;
}

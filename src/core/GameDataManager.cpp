/*
 * Changes a balance in a fixed sequence: check a spend, read, compute, store, then announce. Coins
 * and strength are computed as BigNumber and tested through IsEnough, while diamonds are 64-bit
 * integers compared directly in CurrencyIsEnough. SendOriginValue goes round this sequence and
 * writes to CommonDataHandler itself, which is why it sends no messages.
 */
#include "core/GameDataManager.h"

#include <cmath>
#include <limits>
#include <utility>

#include "config/AutoCsvReaderManager.h"
#include "core/GameTimeManager.h"
#include "core/TrainerManager.h"
#include "state/CommonDataHandler.h"
#include "ui/MessageManager.h"

namespace {

// Handlers get the amount first and the direction second; the amount is the size of the change,
// not the new balance.
void Announce(MessageName name, MessageParam amount, bool isIncrease) {
  MessageManager::Instance().SendMessage(name, {std::move(amount), isIncrease});
}

}  // namespace

BigNumber GameDataManager::CoinCount() const { return CommonDataHandler::Instance().Coin(); }
void GameDataManager::SetCoinCount(const BigNumber& value) { CommonDataHandler::Instance().SetCoin(value); }
int64_t GameDataManager::DiamondCount() const { return CommonDataHandler::Instance().Diamond(); }
void GameDataManager::SetDiamondCount(int64_t value) { CommonDataHandler::Instance().SetDiamond(value); }
BigNumber GameDataManager::StrengthCount() const { return CommonDataHandler::Instance().Strength(); }
void GameDataManager::SetStrengthCount(const BigNumber& value) { CommonDataHandler::Instance().SetStrength(value); }

int64_t GameDataManager::ToDiamonds(double value) {
  // A cast of a double outside the 64-bit range is undefined; such a price is "more than any
  // balance" (or less), which the saturated value keeps.
  if (std::isnan(value)) return 0;
  // 2^63 is exact as a double, but the largest int64_t, 2^63 - 1, is not. The upper test therefore
  // uses >= and the lower one <, since -2^63 itself still fits. For example 12.9 gives 12, -12.9
  // gives -12 and 1e19 gives the maximum.
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

bool GameDataManager::IsEnough(ItemType type, BigNumber cost) const {
  switch (type) {
    case ItemType::Coin: return CoinCount().IsBiggerThan(cost);
    case ItemType::Strength: return StrengthCount().IsBiggerThan(cost);
    // CurrencyIsEnough answers for diamonds before it calls this method, so this case just falls
    // to the false below.
    case ItemType::Diamond: break;
  }
  return false;
}

bool GameDataManager::CoinChange(BigNumber changeValue, bool isIncrease) {
  if (!isIncrease && !CurrencyIsEnough(ItemType::Coin, changeValue)) return false;
  BigNumber balance = CoinCount();
  if (isIncrease) {
    balance.Add(changeValue);
  } else {
    balance.Minus(changeValue);
  }
  SetCoinCount(balance);
  Announce(MessageName::CoinChangeAction, changeValue, isIncrease);
  return true;
}

bool GameDataManager::DiamondChange(int64_t changeValue, bool isIncrease) {
  int64_t balance = DiamondCount();
  if (isIncrease) {
    balance += changeValue;
  } else {
    // With 100 diamonds, a spend of 30 stores 70 and announces 30 with false; a spend of 130
    // returns here with nothing stored or sent.
    if (!CurrencyIsEnough(ItemType::Diamond, changeValue)) return false;
    balance -= changeValue;
  }
  SetDiamondCount(balance);
  Announce(MessageName::DiamondChangeAction, changeValue, isIncrease);
  return true;
}

bool GameDataManager::StrengthChange(BigNumber changeValue, bool isIncrease) {
  if (!isIncrease && !CurrencyIsEnough(ItemType::Strength, changeValue)) return false;
  BigNumber balance = StrengthCount();
  if (isIncrease) {
    balance.Add(changeValue);
    BigNumber strengthMax = TrainerManager::Instance().TrainerSaveModel().StrengthMax;
    // Just the increase is capped. At 95 of 100, adding 10 stores 100, and a balance already above
    // the maximum is brought down to it.
    if (balance.IsBiggerThan(strengthMax)) balance = strengthMax;
  } else {
    balance.Minus(changeValue);
  }
  SetStrengthCount(balance);
  // The amount asked for, also when the cap cut it short.
  Announce(MessageName::StrengthChangeAction, changeValue, isIncrease);
  return true;
}

void GameDataManager::SendOriginValue() {
  const BaseConfigCSVAutoModel& config = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  CommonDataHandler& data = CommonDataHandler::Instance();
  // The starting amounts are added to what is stored, so a second call would grant them again.
  // DistributeOnFirstLaunch in GameManager keeps it to one call with its HaveDistribute flag.
  data.SetDiamond(data.Diamond() + config.player_start_diamond);
  data.SetCoin(data.Coin().Add(static_cast<double>(config.player_start_coins)));
  // The bar starts full at the trainer's starting maximum.
  data.SetStrength(data.Strength().Add(static_cast<double>(config.strength_max_base_num)));
  // A first launch has no time away.
  data.SetOfflineStamp(GameTimeManager::Instance().CurrentUtcSeconds);
}

// Offline earnings: the time away and its cap, the band of the coin factor, the strength that
// stops at the maximum, and when the offer (or the clock warning instead) comes up.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ads/PlayVideoUtils.h"
#include "config/AutoCsvReaderManager.h"
#include "core/GameDataManager.h"
#include "core/GameTimeManager.h"
#include "ui/GameUIUtils.h"
#include "unit/core/RewardWindowFixture.h"

namespace {

using rewardtest::Big;
using rewardtest::SameAmount;

// Fakes an absence and checks what the offline manager makes of it: the time, the coins, the
// strength and the decision to open a window. ComeBackAfter stamps the present moment, shifts the
// device clock and stores the computed time away, so it has to run before a result is read. Tests
// of coins and strength install a trainer record even before that, because both amounts are a
// speed from that record times the time away. Tests of the offer call ShowOfflineView and compare
// its return value with the windows announced on the bus.
class OfflineManagerTest : public rewardtest::RewardWindowTest {};

// Shipped tables: a 12-hour cap (43200 s), an offer from 121 s on, coin bands ending at
// 300 (×0.30), 900 (×0.32) … 43200 (×0.48) and 86400 (×0.50).
TEST_F(OfflineManagerTest, TimeAwayIsCappedButNotFloored) {
  struct Case {
    int64_t away;
    int64_t expected;
  };
  // A negative time passes through unchanged (-90 stays -90), so the code that uses the result has
  // to cope with it. The cases don't add up although the clock keeps moving, since each return
  // stamps the already shifted clock again.
  for (Case c : std::vector<Case>{{0, 0}, {500, 500}, {43200, 43200}, {43201, 43200}, {200000, 43200}, {-90, -90}}) {
    SCOPED_TRACE(c.away);
    ComeBackAfter(c.away);
    EXPECT_EQ(Offline().GetOfflineTime(), c.expected);
  }
}

TEST_F(OfflineManagerTest, CoinsPayTheBandWhoseEndLiesBeyondTheTimeAway) {
  UseTrainer(Big(10), Big(1), Big(2));
  struct Case {
    const char* name;
    int64_t away;
    double coins;
  };
  // A band's end is exclusive: 300 s pays 2 × 0.32 × 300 = 192 and not the 180 of the first band.
  // For the same reason the capped 43200 s falls into the band ending at 86400 and earns the 0.50
  // factor.
  const std::vector<Case> cases = {
      {"first band", 299, 2 * 0.30f * 299},
      {"a band's end falls into the next band", 300, 2 * 0.32f * 300},
      {"the last band but one's end", 43199, 2 * 0.48f * 43199},
      {"beyond the cap: the capped time and its band", 90000, 2 * 0.50f * 43200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComeBackAfter(c.away);
    BigNumber coins = Offline().GetOfflineCoins();
    // The tolerance grows with the amount, as the expected values run from about 179 to 43200
    // coins.
    EXPECT_NEAR(coins.CurrentDoubleNumber(), c.coins, 1e-6 * c.coins);
  }
}

TEST_F(OfflineManagerTest, ATimeAwayBeyondEveryBandPaysTheLastBand) {
  UseTrainer(Big(10), Big(1), Big(1));
  // Without the raised cap the time would be cut to 43200 s, which still lies inside a band, and
  // the fallback would not be reached. Here 90000 s passes the last end of 86400 and pays 0.50 ×
  // 90000 = 45000.
  AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative().offline_max_time = 100000;
  ComeBackAfter(90000);
  EXPECT_NEAR(Offline().GetOfflineCoins().CurrentDoubleNumber(), 0.50f * 90000.0, 1e-3);
}

TEST_F(OfflineManagerTest, StrengthIsTheRecoveryTimesTheTimeAwayUpToTheMaximum) {
  UseTrainer(Big(100, 1), Big(2), Big(1));  // a maximum of 100K
  struct Case {
    const char* name;
    int64_t away;
    BigNumber strength;
  };
  // The second case tells the cap from the maximum: 43200 s × 2 gives 86400, below 100K, while an
  // uncapped 90000 s would give 180000 and end at the maximum.
  const std::vector<Case> cases = {
      {"below the maximum", 1000, Big(2000)},
      {"beyond the cap: the capped time", 90000, Big(86.4, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComeBackAfter(c.away);
    EXPECT_TRUE(SameAmount(Offline().GetOfflineStrength(), c.strength)) << Offline().GetOfflineStrength().number;
  }
}

TEST_F(OfflineManagerTest, StrengthBeyondTheMaximumIsTheMaximum) {
  UseTrainer(Big(10), Big(1), Big(1));
  ComeBackAfter(500);
  BigNumber strength = Offline().GetOfflineStrength();
  EXPECT_TRUE(SameAmount(strength, Big(10)));
}

TEST_F(OfflineManagerTest, TheOfferNeedsMoreThanTheMinimumTimeAway) {
  ComeBackAfter(120);
  EXPECT_FALSE(Offline().ShowOfflineView());
  EXPECT_FALSE(WasShown(WindowID::OfflineView));

  // This absence is counted from a new stamp, so it is 121 s and not 241.
  ComeBackAfter(121);
  EXPECT_TRUE(Offline().ShowOfflineView());
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::OfflineView));
}

TEST_F(OfflineManagerTest, AClockSetBackOffersNothing) {
  ComeBackAfter(-5000);
  EXPECT_FALSE(Offline().ShowOfflineView());
  EXPECT_TRUE(shown.empty());
}

TEST_F(OfflineManagerTest, AFirstStartOffersNothing) {
  // ComeBackAfter is left out on purpose, because it would write a departure stamp.
  GameTimeManager::Instance().CurrentUtcSeconds = TimeUtils::GetCurrentUTSeconds();
  GameDataManager::Instance().SendOriginValue();
  Offline().SetOfflineTime(Offline().GetOfflineTime());

  EXPECT_EQ(Offline().OfflineTime(), 0);
  EXPECT_FALSE(Offline().ShowOfflineView());
  EXPECT_TRUE(shown.empty());
}

TEST_F(OfflineManagerTest, NoOfferWhileAVideoPlays) {
  ComeBackAfter(3600);
  PlayVideoUtils::Instance().isPlayAdsing = true;
  EXPECT_FALSE(Offline().ShowOfflineView());
  EXPECT_TRUE(shown.empty());
}

TEST_F(OfflineManagerTest, ATimeCheatGetsTheWarningOnceInsteadOfTheOffer) {
  ComeBackAfter(3600);
  Offline().SetIsTimeCheat(true);

  // The first call uses up the cheat flag: it returns false, clears the flag and shows the
  // warning. With the 3600 s still stored, the second call makes the offer.
  EXPECT_FALSE(Offline().ShowOfflineView());
  EXPECT_FALSE(Offline().IsTimeCheat());
  EXPECT_EQ(shown, std::vector<WindowID>{WindowID::WarningView});
  EXPECT_EQ(Offline().OfflineTime(), 3600) << "the time away stays until the next return";

  EXPECT_TRUE(Offline().ShowOfflineView());
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::OfflineView));
}

TEST_F(OfflineManagerTest, DiamondsAreEnoughFromTheCostOn) {
  for (auto [diamonds, enough] : std::vector<std::pair<int64_t, bool>>{{19, false}, {20, true}, {21, true}}) {
    SCOPED_TRACE(diamonds);
    Data().SetDiamond(diamonds);
    EXPECT_EQ(Offline().IsDiamondEnough(), enough);
  }
}

TEST_F(OfflineManagerTest, TheTimeTextIsHoursMinutesAndSecondsWithoutWords) {
  // 90061 s is 25 × 3600 + 60 + 1; the hours run past 24 and don't turn into days.
  Offline().SetOfflineTime(90061);
  EXPECT_EQ(Offline().OfflineTimeStr(), "25:01:01");
  Offline().SetOfflineTime(0);
  EXPECT_EQ(Offline().OfflineTimeStr(), "00:00:00");
}

}  // namespace

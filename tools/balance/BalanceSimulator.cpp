/*
 * Plays the game's real trainer logic one second at a time with a simulated player and logs how
 * progress is paced. Run alternates sessions of play with time away; in a played second Act spends
 * strength and coins, then PassOneSecond earns and moves the clock. Purchases are ranked by Gain,
 * which turns each kind of upgrade into coins per second so that they can be compared. The game
 * state lives in shared singletons, so a run changes them and needs them fresh at its start.
 */
#include "BalanceSimulator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <limits>

#include "config/AutoCsvReaderManager.h"
#include "core/GameDataManager.h"
#include "state/CommonDataHandler.h"
#include "state/TimeUtils.h"

namespace {

// Serves as the starting score that any finite score beats, and as the gain of an upgrade that
// progress can't do without.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The trainer levels the table reports.
constexpr int32_t kLevelMilestones[] = {2,   5,   10,  20,  30,  50,   75,   100,  150,  200,  250,  300,  400,
                                        500, 600, 700, 800, 900, 1000, 1250, 1500, 2000, 2500, 3000, 4000, 5000};

// The order breaks ties: BestPurchase replaces its choice only on a strictly lower score, so the
// earlier function wins.
constexpr TrainerFunctionType kFunctions[] = {TrainerFunctionType::StrengthMax, TrainerFunctionType::StrengthAddSpeed,
                                              TrainerFunctionType::StrengthOfflineAddSpeed,
                                              TrainerFunctionType::ClickAddCoin};

const char* FunctionName(TrainerFunctionType type) {
  switch (type) {
    case TrainerFunctionType::StrengthMax: return "strength maximum";
    case TrainerFunctionType::StrengthAddSpeed: return "strength recovery";
    case TrainerFunctionType::StrengthOfflineAddSpeed: return "offline recovery";
    case TrainerFunctionType::ClickAddCoin: return "coins per tap";
  }
  return "?";
}

// About this many samples of the coin curves in a run, however long.
constexpr int64_t kSamplesPerRun = 1500;

// Decisions are taken on plain doubles: a first day stays far below their range.
double Plain(const BigNumber& number) { return number.CurrentDoubleNumber(); }

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

BalanceSimulator::BalanceSimulator(engine::Engine& engine, engine::ManualClock& clock, BalanceSettings settings)
    : engine_(engine), clock_(clock), settings_(std::move(settings)), trainer_(TrainerManager::Instance()) {
  // Wall time is counted from construction, so the clock should not be moved between here and Run.
  startUtc_ = TimeUtils::GetCurrentUTSeconds();
}

PacingLog BalanceSimulator::Run() {
  // A first launch: the starting balances, as the start-up grants them.
  GameDataManager::Instance().SendOriginValue();
  for (size_t index = 0; playSeconds_ < settings_.playSeconds; ++index) {
    session_ = settings_.pattern.At(index);
    if (index > 0) Return();
    Sample();
    // The last session is cut at the end of the run: with 1000 seconds in all and sessions of 600,
    // the second ends at 1000, not 1200.
    int64_t end = std::min(playSeconds_ + session_.playSeconds, settings_.playSeconds);
    // The previous session's end already closed its wait, so this logs no idle time. It moves the
    // stored wall time past the absence, so the next wait is stamped with the time of the return.
    EndWait();
    while (playSeconds_ < end) {
      if (Act()) EndWait();
      PassOneSecond();
    }
    // Still waiting when the session ends: that wait was at least this long.
    EndWait();
    Sample();
    // No absence follows the last session, so the wall time logged below ends with play.
    if (playSeconds_ < settings_.playSeconds) Leave(session_.awaySeconds);
  }
  log_.playSeconds = playSeconds_;
  log_.wallSeconds = WallSeconds();
  log_.finalLevel = trainer_.TrainerSaveModel().TrainerLevel;
  log_.offers = offers_.Offers();
  return log_;
}

// Logs the gap since the last action and starts a new one. Actions at seconds 10 and 14 give a
// wait of 4 starting at 10; a gap of zero isn't logged.
void BalanceSimulator::EndWait() {
  if (playSeconds_ > lastActionPlaySeconds_)
    log_.idle.push_back({lastActionPlaySeconds_, lastActionWallSeconds_, playSeconds_ - lastActionPlaySeconds_});
  lastActionPlaySeconds_ = playSeconds_;
  lastActionWallSeconds_ = WallSeconds();
}

// --- one second of play

bool BalanceSimulator::Act() {
  bool acted = LevelUp();
  for (int bought = 0; bought < settings_.purchasesPerSecond; ++bought) {
    bool affordable = false;
    // Ranked afresh in each round, because a purchase changes the balance, the prices and the
    // gains.
    std::optional<TrainerFunctionType> best = BestPurchase(affordable);
    // Not affordable yet: the player saves up for it rather than buy something worse.
    if (!best || !affordable || !trainer_.UpgradeFunction(*best)) break;
    ++log_.purchases;
    acted = true;
  }
  return acted;
}

bool BalanceSimulator::LevelUp() {
  // The record is read through a reference and shows the new values after the upgrade, so the
  // milestone and stage are copied first to have something to compare with.
  const TrainerSaveModel& record = trainer_.TrainerSaveModel();
  if (!GameDataManager::Instance().CurrencyIsEnough(ItemType::Strength, record.UpgradeTrainerLevelCost)) return false;
  int32_t milestone = record.NextMilestoneId;
  int32_t stage = trainer_.CurrTrainerId();
  offers_.BeforeLevelUp();
  trainer_.UpgradeTrainerLevel();
  ++log_.levelUps;
  if (!log_.firstLevelUpPlaySeconds) log_.firstLevelUpPlaySeconds = playSeconds_;

  int32_t level = record.TrainerLevel;
  log_.levels.push_back({level, playSeconds_, WallSeconds(), record.TrainerMuscle});
  if (record.NextMilestoneId != milestone) {
    // Looks up the old id, the milestone just reached, as the record already points to the next
    // one.
    double at = AutoCsvReaderManager::Instance().MilestoneConfigCSVAutoModelDic().at(milestone).mile_stone_level;
    Note(PacingEventKind::Milestone, "milestone " + std::to_string(milestone) + " (muscle " + Fixed(at, 2) + ")",
         milestone);
  }
  if (trainer_.CurrTrainerId() != stage)
    Note(PacingEventKind::Stage, "stage " + std::to_string(trainer_.CurrTrainerId()), trainer_.CurrTrainerId());
  for (TrainerFunctionType type : kFunctions)
    if (trainer_.FunctionState(type).unlockLevel == level)
      Note(PacingEventKind::Unlock, std::string("unlock ") + FunctionName(type), level);
  // A loop, so that a level passing several entries reports them all. The index is kept between
  // calls, so an entry is noted once.
  while (levelMilestoneIndex_ < std::size(kLevelMilestones) && level >= kLevelMilestones[levelMilestoneIndex_]) {
    Note(PacingEventKind::Level, "level " + std::to_string(kLevelMilestones[levelMilestoneIndex_]), level);
    ++levelMilestoneIndex_;
  }
  return true;
}

// Picks the unlocked function with the lowest score, even when it is too dear for now. The flag is
// written only if one is found, so the caller must set it to false beforehand.
std::optional<TrainerFunctionType> BalanceSimulator::BestPurchase(bool& affordable) const {
  BigNumber balance = GameDataManager::Instance().CoinCount();
  double coins = Plain(balance);
  double income = CoinsPerSecond();
  std::optional<TrainerFunctionType> best;
  double bestScore = kInfinity;
  for (TrainerFunctionType type : kFunctions) {
    TrainerFunctionState state = trainer_.FunctionState(type);
    if (trainer_.TrainerSaveModel().TrainerLevel < state.unlockLevel) continue;
    double gain = Gain(type, state);
    // Written as a negation so that a gain that is not a number is dropped along with zero and
    // negative ones.
    if (!(gain > 0)) continue;
    double price = Plain(state.price);
    // Time to save up for it, then the time it takes to pay for itself.
    double score = std::max(0.0, price - coins) / income + price / gain;
    if (score < bestScore) {
      bestScore = score;
      best = type;
    }
  }
  if (best) {
    BigNumber price = trainer_.FunctionState(*best).price;
    // The last word on the price is a comparison of the big numbers themselves, not of the doubles
    // used for ranking.
    affordable = balance.IsBiggerThan(price);
  }
  return best;
}

double BalanceSimulator::Gain(TrainerFunctionType type, const TrainerFunctionState& state) const {
  const TrainerSaveModel& record = trainer_.TrainerSaveModel();
  const BaseConfigCSVAutoModel& config = trainer_.BaseConfig();
  double value = Plain(state.value);
  double strengthMax = Plain(record.StrengthMax);
  // Strength gathered while away: capped by the offline limit, and paid only past the minimum.
  double away = static_cast<double>(std::min<int64_t>(session_.awaySeconds, config.offline_max_time));
  if (away <= config.offline_reward_min_time) away = 0;
  double offlineFill = Plain(record.OfflineStrengthRecoveSpeed) * away;
  // Offline strength arrives once per absence, so its worth is spread over the session's seconds
  // to match the steady gains: 600 strength over 300 seconds counts as 2 a second.
  double perPlaySecond = StrengthValue() / static_cast<double>(session_.playSeconds);
  switch (type) {
    case TrainerFunctionType::StrengthMax: {
      // A bar that cannot hold the next level's price blocks all progress.
      if (Plain(record.UpgradeTrainerLevelCost) > strengthMax) return kInfinity;
      double nextMax = state.level == 1 ? config.strength_max_start_num : value * state.valueFactor;
      // A larger bar helps only by the offline strength that now overflows. With a maximum of 100,
      // a next maximum of 150 and a fill of 130, 30 more is kept; with a fill of 90 the result is
      // negative and counts as 0.
      double kept = std::min(nextMax - strengthMax, offlineFill - strengthMax);
      return kept > 0 ? kept * perPlaySecond : 0;
    }
    case TrainerFunctionType::StrengthAddSpeed: return value * (state.valueFactor - 1) * StrengthValue();
    case TrainerFunctionType::StrengthOfflineAddSpeed: {
      // Faster offline recovery helps only up to the room left in the bar: 40 more strength with a
      // maximum of 100 and a fill of 80 keeps 20.
      double kept = std::min(value * (state.valueFactor - 1) * away, strengthMax - offlineFill);
      return kept > 0 ? kept * perPlaySecond : 0;
    }
    case TrainerFunctionType::ClickAddCoin: return value * (state.valueFactor - 1) * settings_.tapsPerSecond;
  }
  return 0;
}

// The worth of one strength in coins: what the next level adds per second, counted over the set
// number of seconds and divided by the level's price. An addition of 3 over 600 seconds at a price
// of 90 gives 20.
double BalanceSimulator::StrengthValue() const {
  return Plain(trainer_.NextTrainerLevelAddStrengthSpeed()) * settings_.levelValueSeconds /
         Plain(trainer_.TrainerSaveModel().UpgradeTrainerLevelCost);
}

double BalanceSimulator::CoinsPerSecond() const {
  const TrainerSaveModel& record = trainer_.TrainerSaveModel();
  double taps = trainer_.IsCanClickGetCoin() ? Plain(record.CoinClickGetNum) * settings_.tapsPerSecond : 0;
  return Plain(record.CoinAddSpeed) + taps;
}

// Looks at any unlocked function, not just the best one, so it can be true while Act is saving up
// for something dearer.
bool BalanceSimulator::AnyFunctionAffordable() const {
  BigNumber balance = GameDataManager::Instance().CoinCount();
  int32_t level = trainer_.TrainerSaveModel().TrainerLevel;
  return std::any_of(std::begin(kFunctions), std::end(kFunctions), [&](TrainerFunctionType type) {
    TrainerFunctionState state = trainer_.FunctionState(type);
    return level >= state.unlockLevel && balance.IsBiggerThan(state.price);
  });
}

void BalanceSimulator::PassOneSecond() {
  trainer_.Tick();
  offers_.PassOneSecond(playSeconds_, !AnyFunctionAffordable());
  // The credit carries fractions of a tap over to the next second: at 2.5 taps a second the player
  // taps 2, 3, 2, 3 times.
  for (tapCredit_ += settings_.tapsPerSecond; tapCredit_ >= 1; tapCredit_ -= 1) trainer_.ClickGetCoin();
  // The device clock follows this clock; no frame runs, so no other game system ticks.
  clock_.Advance(1.0);
  ++playSeconds_;
  // A run of 86400 seconds is sampled every 57; one shorter than 1500 would divide to 0, so the
  // step is at least 1.
  if (playSeconds_ % std::max<int64_t>(1, settings_.playSeconds / kSamplesPerRun) == 0) Sample();
}

// --- time away

void BalanceSimulator::Leave(int64_t awaySeconds) {
  // The stamp must be taken before the shift, because Return measures the absence as the time
  // passed since it.
  CommonDataHandler::Instance().SetOfflineStamp(TimeUtils::GetCurrentUTSeconds());
  engine_.DeviceTime().Shift(std::chrono::seconds(awaySeconds));
}

void BalanceSimulator::Return() {
  // The offline window's plain reward (its close button): income × the band's factor × the
  // time away, and the offline strength up to the bar's maximum.
  const BaseConfigCSVAutoModel& config = trainer_.BaseConfig();
  int64_t awayFor = TimeUtils::GetCurrentUTSeconds() - CommonDataHandler::Instance().OfflineStamp();
  int64_t away = std::min<int64_t>(awayFor, config.offline_max_time);
  if (away <= config.offline_reward_min_time) return;
  const auto& bands = AutoCsvReaderManager::Instance().OfflineRewardConfigCSVAutoModelList();
  // Takes the first band whose limit lies above the time away, which relies on rows in rising
  // order. With limits of 3600 and 7200, exactly 3600 falls in the second; beyond the last limit
  // the last band applies, so the list must not be empty.
  auto band = std::find_if(bands.begin(), bands.end(), [&](const auto& row) { return row.offline_max_time > away; });
  if (band == bands.end()) band = std::prev(bands.end());

  const TrainerSaveModel& record = trainer_.TrainerSaveModel();
  // Worked out on a copy, since Multiply changes the number it is called on.
  BigNumber coins = record.CoinAddSpeed;
  coins.Multiply(band->offline_multiplier).Multiply(static_cast<double>(away));
  BigNumber strength = record.OfflineStrengthRecoveSpeed;
  strength.Multiply(static_cast<double>(away));
  BigNumber strengthMax = record.StrengthMax;
  if (strength.IsBiggerThan(strengthMax)) strength = strengthMax;
  GameDataManager& goods = GameDataManager::Instance();
  goods.GoodsChange(ItemType::Strength, strength, true);
  goods.GoodsChange(ItemType::Coin, coins, true);
  // The paid time is named only when the offline limit cut it short.
  std::string paid = away < awayFor ? " (" + FormatDuration(away) + " paid)" : "";
  Note(PacingEventKind::Return, "back after " + FormatDuration(awayFor) + paid + ": +" + coins.ToString() + " coins",
       0);
}

// Stores the state as it is at the call, so call it after the change it reports: a return's entry
// then includes the reward in its coins.
void BalanceSimulator::Note(PacingEventKind kind, std::string label, int32_t id) {
  const TrainerSaveModel& record = trainer_.TrainerSaveModel();
  log_.events.push_back({kind, std::move(label), id, playSeconds_, WallSeconds(), record.TrainerLevel,
                         record.TrainerMuscle, GameDataManager::Instance().CoinCount(), record.CoinAddSpeed});
}

void BalanceSimulator::Sample() {
  log_.samples.push_back(
      {playSeconds_, GameDataManager::Instance().CoinCount(), trainer_.TrainerSaveModel().CoinAddSpeed});
}

// Covers play and time away alike, since both the clock's advance and the device time shift move
// the UTC time read here.
int64_t BalanceSimulator::WallSeconds() const { return TimeUtils::GetCurrentUTSeconds() - startUtc_; }

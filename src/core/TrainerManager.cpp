/*
 * Coin income, strength recovery, levels and prices live in one in-memory record, which the
 * constructor loads or creates and SaveData writes back as JSON after each upgrade. A level-up
 * pays in strength, raises income, price and muscle rate, and may then open a milestone quiz and
 * change the trainer image. The four function upgrades pay in coins and share one routine, steered
 * by tables of member pointers. GameDataManager moves the balances themselves. The stage row in
 * use and the image id are cached beside the record and are not saved; after a start they are
 * derived from the level again.
 */
#include "core/TrainerManager.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "ads/WatchVideoManager.h"
#include "analytics/EventStatsHelper.h"
#include "analytics/EventStatsName.h"
#include "config/AutoCsvReaderManager.h"
#include "core/GameDataManager.h"
#include "state/CommonDataHandler.h"
#include "ui/BaseWindowContextData.h"
#include "ui/GameUIUtils.h"
#include "ui/MessageManager.h"

namespace {

// A double holds every 32-bit integer exactly, so the conversion rounds no config amount.
BigNumber Amount(int32_t value) { return BigNumber().SetNumber(static_cast<double>(value)); }

// The one-time analytics event of a trainer stage reached ("man_1_1" for a new trainer).
void ReportTrainerStage(int32_t trainerId) {
  EventStatsHelper::OnEvent(EventStatsName::Trainer_Level, "action", "man_1_" + std::to_string(trainerId), true);
}

}  // namespace

// --- creation and the record

TrainerManager::TrainerManager() : baseConfig(AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative()) {
  // Empty text means a new trainer. Text that cannot be read throws TrainerDataError out of the
  // constructor, before SaveData below could write over the stored value.
  std::string stored = CommonDataHandler::Instance().TrainerData();
  if (!stored.empty()) {
    trainerSaveData = Record::FromJson(stored);
    // New records start at id 1 and ReachMilestone only counts up, so 0 singles out a record that
    // lacks the member.
    if (trainerSaveData.NextMilestoneId == 0) MigrateNextMilestoneId();
  } else {
    ReportTrainerStage(1);
    InitTrainerData();
  }
  // Runs after a load as well, so a migrated milestone id is stored at once and does not wait for
  // the next upgrade.
  SaveData();
}

void TrainerManager::MigrateNextMilestoneId() {
  // A record from before milestones: continue at the first milestone above the muscle rate.
  auto& milestones = AutoCsvReaderManager::Instance().MilestoneConfigCSVAutoModelDic();
  // The row count serves as the highest id, so milestone ids must run from 1 without gaps.
  int32_t last = static_cast<int32_t>(milestones.size());
  // A rate at or above the last milestone gets the last id and not the one after it, so
  // ReachMilestone can still open that milestone's quiz at the next level-up.
  if (trainerSaveData.TrainerMuscle >= milestones.at(last).mile_stone_level) {
    trainerSaveData.NextMilestoneId = last;
    return;
  }
  // Takes the first match, which relies on the rows coming in ascending order. With milestones at
  // 10, 20 and 30 and a rate of 20, the strict comparison passes over 20 and picks id 3.
  for (const auto& [id, milestone] : milestones) {
    if (milestone.mile_stone_level > trainerSaveData.TrainerMuscle) {
      trainerSaveData.NextMilestoneId = id;
      return;
    }
  }
}

void TrainerManager::SaveData() { CommonDataHandler::Instance().SetTrainerData(trainerSaveData.ToJson()); }

// Fills every member of the record: levels at 1, values and first prices from base_config. It does
// not save and does not touch the balances in GameDataManager; the constructor saves right after
// it.
void TrainerManager::InitTrainerData() {
  const BaseConfigCSVAutoModel& c = baseConfig;
  Record& r = trainerSaveData;
  r.CoinAddSpeed = Amount(c.coin_add_base_num);
  r.TrainerLevel = 1;
  r.TrainerMuscle = c.trainer_base_muscle_rate_1;
  r.NextMilestoneId = 1;
  r.Strength = Amount(c.strength_max_base_num);
  r.StrengthMax = Amount(c.strength_max_base_num);
  r.StrengthRecoveSpeed = Amount(c.strength_base_add_num);
  r.StrengthLevel = 1;
  r.StrengthRecoveLevel = 1;
  r.OfflineRecoveLevel = 1;
  r.OfflineStrengthRecoveSpeed = Amount(c.offline_strength_base_num);
  r.CoinClickLevel = 1;
  r.CoinClickGetNum = Amount(c.coin_click_start_num);
  r.UpgradeTrainerLevelCost = Amount(c.coin_add_base_cost);
  r.UpgradeStrengthLevelCost = Amount(c.strength_max_base_cost);
  r.UpgradeStrengthRecoveLevelCost = Amount(c.strength_add_cost_start_num);
  r.UpgradeOfflineStrengthRecoveLevelCost = Amount(c.offline_strength_base_cost);
  r.UpgradeCoinClickLevelCost = Amount(c.coin_click_base_cost);
}

// --- stage, image and figure

const TrainerConfigCSVAutoModel& TrainerManager::GetTrainerConfigCSVAutoModel() {
  // With change levels 10 and 20, level 9 takes the first row and keeps it. At level 10 that row
  // still holds, and at level 11 a new search takes the second. A process that starts at level 10
  // takes the second row at once.
  int32_t level = trainerSaveData.TrainerLevel;
  // Intended: the row in use holds up to and including its change level (≤), while a fresh
  // search already moves past a row at exactly that level (<).
  if (currTrainerConfigCSVAutoModel != nullptr && level <= currTrainerConfigCSVAutoModel->trainer_change_level)
    return *currTrainerConfigCSVAutoModel;
  auto& stages = AutoCsvReaderManager::Instance().TrainerConfigCSVAutoModelDic();
  // The highest row is the fallback, so a level at or past every change level stays in the last
  // stage. The row count again stands for the highest id.
  const TrainerConfigCSVAutoModel* taken = &stages.at(static_cast<int32_t>(stages.size()));
  for (const auto& [id, stage] : stages) {
    if (level < stage.trainer_change_level) {
      taken = &stage;
      break;
    }
  }
  // This points into the config table, so the table's rows must stay in place as long as the
  // manager uses them.
  currTrainerConfigCSVAutoModel = taken;
  return *taken;
}

int32_t TrainerManager::CurrTrainerId() {
  // 0 means not read yet. From then on the id changes only in UpgradeTrainerLevel, which compares
  // it with the new stage to notice a change of image.
  if (currTrainerId == 0) currTrainerId = GetTrainerConfigCSVAutoModel().trainer_id;
  return currTrainerId;
}

engine::Vec2 TrainerManager::GetTrainerShowPos() {
  const TrainerConfigCSVAutoModel& stage = GetTrainerConfigCSVAutoModel();
  const auto& position =
      CommonDataHandler::Instance().IsMaleCharacter() ? stage.trainer_position : stage.trainer_position_female;
  return {static_cast<float>(position.at(0)), static_cast<float>(position.at(1))};
}

// --- income

void TrainerManager::Tick() {
  // The last argument of GoodsChange is the direction: true adds, as here, and false spends, as in
  // the upgrades.
  GameDataManager& goods = GameDataManager::Instance();
  goods.GoodsChange(ItemType::Coin, trainerSaveData.CoinAddSpeed, true);
  goods.GoodsChange(ItemType::Strength, trainerSaveData.StrengthRecoveSpeed, true);
}

// The ClickAddCoin table in Columns names the same config column, so the coin button and its
// upgrade share one unlock level.
bool TrainerManager::IsCanClickGetCoin() const {
  return trainerSaveData.TrainerLevel >= baseConfig.coin_click_unlock_level;
}

void TrainerManager::ClickGetCoin() {
  if (IsCanClickGetCoin())
    GameDataManager::Instance().GoodsChange(ItemType::Coin, trainerSaveData.CoinClickGetNum, true);
}

BigNumber TrainerManager::NextTrainerLevelAddStrengthSpeed() const {
  // Works on a copy because Multiply changes its number in place. With an income of 100 and a
  // factor of 1.5, the copy becomes 150 and the answer is 50, the same step that
  // UpgradeTrainerLevel takes.
  BigNumber next = trainerSaveData.CoinAddSpeed;
  next.Multiply(baseConfig.coin_add_upgrade_multi);
  return next.Minus(trainerSaveData.CoinAddSpeed);
}

// --- upgrades

void TrainerManager::UpgradeTrainerLevel() {
  // While the free-upgrade video buff runs, level-ups cost no strength (the price still grows).
  if (!WatchVideoManager::Instance().BuffIsActive(RewardType::STRENGTHLEVLUP))
    GameDataManager::Instance().GoodsChange(ItemType::Strength, trainerSaveData.UpgradeTrainerLevelCost, false);
  // The order counts: the old price is paid before it grows, and the level rises before the row
  // lookup, so the muscle gain is the one of the new level's stage.
  trainerSaveData.TrainerLevel += 1;
  trainerSaveData.CoinAddSpeed.Multiply(baseConfig.coin_add_upgrade_multi);
  trainerSaveData.UpgradeTrainerLevelCost.Multiply(baseConfig.coin_add_cost_multi);
  trainerSaveData.TrainerMuscle += GetTrainerConfigCSVAutoModel().trainer_muscle_add;
  // Stands after the muscle gain, so that a level-up that crosses a milestone reaches it at once,
  // and before SaveData, so that the advanced id is stored with it.
  ReachMilestone();
  MessageManager::Instance().SendMessage(MessageName::TrainerLevelChangeAction, {});
  SaveData();

  int32_t stage = GetTrainerConfigCSVAutoModel().trainer_id;
  // The image only moves to a higher trainer_id. With image 2 shown and a new row of id 3, the id
  // becomes 3, the image message goes out and "man_1_3" is reported; an equal or lower id does
  // nothing.
  if (CurrTrainerId() < stage) {
    currTrainerId = stage;
    MessageManager::Instance().SendMessage(MessageName::UpdateTrainerImage, {});
    ReportTrainerStage(stage);
  }
}

void TrainerManager::ReachMilestone() {
  // At most one milestone per level-up: a muscle rate past several reaches the next one at the
  // next level-up. Past the last id nothing is reached any more.
  auto& milestones = AutoCsvReaderManager::Instance().MilestoneConfigCSVAutoModelDic();
  const MilestoneConfigCSVAutoModel* next = milestones.TryGet(trainerSaveData.NextMilestoneId);
  if (next == nullptr || trainerSaveData.TrainerMuscle < next->mile_stone_level) return;
  // The milestone's quiz asks the question of the same id.
  auto quiz = std::make_shared<BaseWindowContextData>();
  quiz->parameter[0] = static_cast<int>(trainerSaveData.NextMilestoneId);
  GameUIUtils::ShowWindow(WindowID::AnswerView, quiz);
  // Advances when the quiz opens, whatever its answer. The caller, UpgradeTrainerLevel, saves the
  // new id.
  trainerSaveData.NextMilestoneId += 1;
}

// Member pointers name a field without an object, so these constant tables are built once and
// applied to the record and config in UpgradeFunction and FunctionState. The level, value, price
// and factors in one table must belong to the same function, or an upgrade would charge one and
// raise another. A further function needs its table and its case here.
const TrainerManager::FunctionColumns& TrainerManager::Columns(TrainerFunctionType type) {
  using B = BaseConfigCSVAutoModel;
  static const FunctionColumns kStrengthMax{.level = &Record::StrengthLevel,
                                            .value = &Record::StrengthMax,
                                            .price = &Record::UpgradeStrengthLevelCost,
                                            .valueFactor = &B::strength_max_increase_multi,
                                            .priceFactor = &B::strength_max_cost_multi,
                                            .unlockLevel = &B::strength_max_unlock_level};
  static const FunctionColumns kStrengthAddSpeed{.level = &Record::StrengthRecoveLevel,
                                                 .value = &Record::StrengthRecoveSpeed,
                                                 .price = &Record::UpgradeStrengthRecoveLevelCost,
                                                 .valueFactor = &B::strength_add_multi,
                                                 .priceFactor = &B::strength_add_cost_multi,
                                                 .unlockLevel = &B::strength_add_unlock_level};
  static const FunctionColumns kStrengthOfflineAddSpeed{.level = &Record::OfflineRecoveLevel,
                                                        .value = &Record::OfflineStrengthRecoveSpeed,
                                                        .price = &Record::UpgradeOfflineStrengthRecoveLevelCost,
                                                        .valueFactor = &B::offline_strength_upgrade_multi,
                                                        .priceFactor = &B::offline_strength_cost_multi,
                                                        .unlockLevel = &B::offline_strength_unlock_level};
  static const FunctionColumns kClickAddCoin{.level = &Record::CoinClickLevel,
                                             .value = &Record::CoinClickGetNum,
                                             .price = &Record::UpgradeCoinClickLevelCost,
                                             .valueFactor = &B::coin_click_upgrade_multi,
                                             .priceFactor = &B::coin_click_cost_multi,
                                             .unlockLevel = &B::coin_click_unlock_level};
  switch (type) {
    case TrainerFunctionType::StrengthMax: return kStrengthMax;
    case TrainerFunctionType::StrengthAddSpeed: return kStrengthAddSpeed;
    case TrainerFunctionType::StrengthOfflineAddSpeed: return kStrengthOfflineAddSpeed;
    case TrainerFunctionType::ClickAddCoin: return kClickAddCoin;
  }
  // A cast can put any int into the enum, so the switch alone does not cover every value.
  throw std::invalid_argument("there is no trainer function " + std::to_string(static_cast<int>(type)));
}

bool TrainerManager::UpgradeFunction(TrainerFunctionType type) {
  const FunctionColumns& columns = Columns(type);
  // A reference into the record: GoodsChange spends the old price, and the multiplication at the
  // end changes the stored number itself. With a price of 100, a factor of 1.5 and 120 coins, 20
  // coins remain and the next price is 150.
  BigNumber& price = trainerSaveData.*columns.price;
  GameDataManager& goods = GameDataManager::Instance();
  if (!goods.CurrencyIsEnough(ItemType::Coin, price)) return false;
  goods.GoodsChange(ItemType::Coin, price, false);
  int32_t& level = trainerSaveData.*columns.level;
  // Raised before the value is worked out, because the test below looks at the new level: the
  // first upgrade goes from 1 to 2.
  level += 1;
  BigNumber& value = trainerSaveData.*columns.value;
  // The first strength-maximum upgrade sets a fixed maximum; later ones multiply as the rest do.
  if (type == TrainerFunctionType::StrengthMax && level == 2) {
    // The starting maximum does not enter the result. Level 2 holds strength_max_start_num, and
    // level 3 holds that number times strength_max_increase_multi.
    value.SetNumber(static_cast<double>(baseConfig.strength_max_start_num));
  } else {
    value.Multiply(baseConfig.*columns.valueFactor);
  }
  price.Multiply(baseConfig.*columns.priceFactor);
  SaveData();
  return true;
}

bool TrainerManager::UpgradeStrengthLevel() { return UpgradeFunction(TrainerFunctionType::StrengthMax); }
bool TrainerManager::UpgradeStrengthRecoverLevel() { return UpgradeFunction(TrainerFunctionType::StrengthAddSpeed); }
bool TrainerManager::UpgradeOfflineRecoveLevel() {
  return UpgradeFunction(TrainerFunctionType::StrengthOfflineAddSpeed);
}
bool TrainerManager::UpgradeCoinClickLevel() { return UpgradeFunction(TrainerFunctionType::ClickAddCoin); }

// Reads through the same table as UpgradeFunction, so the price shown is the price charged. The
// factors are floats widened to double, so 1.1 appears as about 1.10000002. For StrengthMax at
// level 1, value times valueFactor is not the next value, because that upgrade sets a fixed
// number.
TrainerFunctionState TrainerManager::FunctionState(TrainerFunctionType type) const {
  const FunctionColumns& columns = Columns(type);
  return {trainerSaveData.*columns.value,  trainerSaveData.*columns.level,  trainerSaveData.*columns.price,
          baseConfig.*columns.valueFactor, baseConfig.*columns.priceFactor, baseConfig.*columns.unlockLevel};
}

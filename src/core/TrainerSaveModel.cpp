/*
 * Converts the trainer record to JSON text and back, with a single member list driving both
 * directions. ToJson visits a const record and writes each member under its name. FromJson visits
 * a fresh record and hands each member it finds to the ReadMember overload for its type, which
 * checks the value before storing it. A failed check throws TrainerDataError, so the caller never
 * receives a half-read record.
 */
#include "core/TrainerSaveModel.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "state/BigNumberJson.h"

namespace {

// The members in the record's order, for writing and reading alike.
template <class Model, class Visit>
void VisitMembers(Model& model, Visit&& visit) {
  // These names are the stored keys: after a rename, older records would read that member as its
  // default. A member missing from this list is neither written nor read.
  visit("CoinAddSpeed", model.CoinAddSpeed);
  visit("TrainerLevel", model.TrainerLevel);
  visit("TrainerMuscle", model.TrainerMuscle);
  visit("NextMilestoneId", model.NextMilestoneId);
  visit("Strength", model.Strength);
  visit("StrengthMax", model.StrengthMax);
  visit("StrengthRecoveSpeed", model.StrengthRecoveSpeed);
  visit("StrengthLevel", model.StrengthLevel);
  visit("StrengthRecoveLevel", model.StrengthRecoveLevel);
  visit("OfflineRecoveLevel", model.OfflineRecoveLevel);
  visit("OfflineStrengthRecoveSpeed", model.OfflineStrengthRecoveSpeed);
  visit("CoinClickLevel", model.CoinClickLevel);
  visit("CoinClickGetNum", model.CoinClickGetNum);
  visit("UpgradeTrainerLevelCost", model.UpgradeTrainerLevelCost);
  visit("UpgradeStrengthLevelCost", model.UpgradeStrengthLevelCost);
  visit("UpgradeStrengthRecoveLevelCost", model.UpgradeStrengthRecoveLevelCost);
  visit("UpgradeOfflineStrengthRecoveLevelCost", model.UpgradeOfflineStrengthRecoveLevelCost);
  visit("UpgradeCoinClickLevelCost", model.UpgradeCoinClickLevelCost);
}

[[noreturn]] void Damaged(std::string_view name, std::string_view why) {
  throw TrainerDataError("the trainer record's \"" + std::string(name) + "\" " + std::string(why));
}

// The JSON reader keeps 12.0 as a floating-point number, so it is refused here, as is true.
// 3000000000 is an integer but exceeds 2147483647, so it is refused and not wrapped to a negative
// level.
void ReadMember(std::string_view name, const nlohmann::json& json, int32_t& value) {
  if (!json.is_number_integer()) Damaged(name, "is not an integer");
  // Non-negative integers are held unsigned by the reader.
  bool inRange = json.is_number_unsigned() ? json.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                                           : json.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                                 json.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!inRange) Damaged(name, "is outside the 32-bit range");
  value = json.get<int32_t>();
}

// Accepts integers too, so both 12 and 12.5 are valid.
void ReadMember(std::string_view name, const nlohmann::json& json, double& value) {
  if (!json.is_number()) Damaged(name, "is not a number");
  value = json.get<double>();
}

void ReadMember(std::string_view name, const nlohmann::json& json, BigNumber& value) {
  try {
    // Errors of the nested conversion are rethrown as TrainerDataError with the member's name, so
    // callers have one type to catch.
    from_json(json, value);
  } catch (const std::exception& error) {
    Damaged(name, std::string("is not a big number: ") + error.what());
  }
}

}  // namespace

std::string TrainerSaveModel::ToJson() const {
  // The ordered type keeps the order of insertion; plain nlohmann::json would sort the keys.
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  VisitMembers(*this, [&](const char* name, const auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, BigNumber>) {
      // The big number is converted through plain json and then copied over, so its own keys come
      // out sorted.
      record[name] = nlohmann::ordered_json(nlohmann::json(value));
    } else {
      record[name] = value;
    }
  });
  return record.dump();
}

TrainerSaveModel TrainerSaveModel::FromJson(std::string_view text) {
  nlohmann::json record;
  try {
    record = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    throw TrainerDataError(std::string("the trainer record is not JSON: ") + error.what());
  }
  if (!record.is_object()) throw TrainerDataError("the trainer record is not a JSON object");
  TrainerSaveModel model;
  VisitMembers(model, [&](const char* name, auto& value) {
    // An absent key leaves the member at its default, and keys that the list does not name are
    // ignored.
    if (auto member = record.find(name); member != record.end()) ReadMember(name, *member, value);
  });
  return model;
}

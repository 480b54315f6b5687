// BaseConfigCSVAutoModel: the base configuration, CSV/base_config: one object whose fields are
// the rows of a name/value table (CONFIG_NAME, CONFIG_VALUE). Times are in seconds. An entry
// without a row keeps its zero (an empty list). Shared and not read-only: after login the remote
// configuration overwrites the interstitial entries in place.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Holds the settings as plain number and list fields and, through VisitFields, tells a table
// reader which row name fills which field. Each pair there joins a name to a pointer to member, so
// one list serves whatever instance the reader is filling, and the member's type decides how the
// cell text is converted. Changing a field's type therefore changes how its cell is read, with no
// further edit here. A new field needs both its declaration and its VisitFields line. Nothing here
// checks ranges or relations between entries, so code that divides by one or loops on it has to
// allow for zero.
struct BaseConfigCSVAutoModel {
  // BaseConfigCSVAutoReader hands this text to RealLoadNative beside the path. It is a separate
  // literal, so renaming the struct does not change it.
  static constexpr std::string_view TypeName = "CSV.AutoConfigCsv.BaseConfigCSVAutoModel";

  // --- first start
  int32_t player_start_diamond = 0;
  // Whole amounts end at 2147483647: a cell of 3000000000 fails the load with an overflow error
  // and does not wrap to a negative number.
  int32_t player_start_coins = 0;
  // --- offline earnings
  int32_t offline_max_time = 0;
  // A row that is present but has a blank value is not the same as a missing row: empty text is an
  // error for a whole number, so such a row must spell out 0.
  int32_t offline_reward_min_time = 0;
  int32_t offline_interval_time = 0;
  // The multipliers of this group are whole numbers, unlike the float ones below. Fractions are
  // rounded half to even on reading, so both 1.5 and 2.5 become 2.
  int32_t offline_reward_ad_multi = 0;
  int32_t offline_reward_diamond_multi = 0;
  int32_t offline_reward_diamond_cost = 0;
  // --- trainer level: coin income and strength price
  int32_t coin_add_base_num = 0;
  // Being a float, this keeps the fraction: 1.15 stays about 1.15, where an int32_t field would
  // make it 1. The cell must be plain decimal text, as an exponent such as 1e2 is not accepted.
  float coin_add_upgrade_multi = 0;
  int32_t coin_add_base_cost = 0;
  // Without its row a multiplier is 0, not 1, so a product that uses it becomes 0 instead of
  // staying unchanged.
  float coin_add_cost_multi = 0;
  // --- strength maximum
  int32_t strength_max_base_num = 0;
  int32_t strength_max_start_num = 0;
  float strength_max_increase_multi = 0;
  int32_t strength_max_base_cost = 0;
  float strength_max_cost_multi = 0;
  // A missing row and a row holding 0 look the same here, since the object does not record which
  // rows were found.
  int32_t strength_max_unlock_level = 0;
  // --- strength recovery
  int32_t strength_base_add_num = 0;
  float strength_add_multi = 0;
  int32_t strength_add_cost_start_num = 0;
  float strength_add_cost_multi = 0;
  int32_t strength_add_unlock_level = 0;
  // --- coins per tap
  int32_t coin_click_start_num = 0;
  // A float carries about seven significant decimal digits, so a result computed from it in float
  // loses its last digits once it passes 16777216.
  float coin_click_upgrade_multi = 0;
  int32_t coin_click_base_cost = 0;
  float coin_click_cost_multi = 0;
  int32_t coin_click_unlock_level = 0;
  // --- offline strength recovery
  int32_t offline_strength_base_num = 0;
  float offline_strength_upgrade_multi = 0;
  int32_t offline_strength_base_cost = 0;
  float offline_strength_cost_multi = 0;
  int32_t offline_strength_unlock_level = 0;
  // --- trainer figure
  float trainer_base_muscle_rate_1 = 0;
  float trainer_speed_up_multi = 0;
  // --- shop
  std::vector<int32_t> shop_free_diamond_range;
  // --- video and diamond rewards
  int32_t auto_click_coin_ad_time = 0;
  // Whole seconds: 90 is a minute and a half, while a cell of 0.5 rounds to 0.
  int32_t auto_click_coin_diamond_time = 0;
  int32_t auto_click_coin_diamond_cost = 0;
  int32_t auto_click_coin_ad_cd = 0;
  int32_t extra_coin_reward_ad_time = 0;
  int32_t extra_coin_reward_diamond_time = 0;
  int32_t extra_coin_reward_diamond_cost = 0;
  int32_t extra_coin_reward_ad_cd = 0;
  int32_t free_diamond_ad_num = 0;
  int32_t free_diamond_num = 0;
  int32_t free_diamond_cd = 0;
  int32_t free_train_limited_time_ad = 0;
  int32_t free_train_limited_time_diamond = 0;
  int32_t free_train_diamond_cost = 0;
  int32_t free_train_limited_time_cd = 0;
  int32_t time_travel_limited_time_ad = 0;
  int32_t time_travel_limited_time_diamond = 0;
  int32_t time_travel_diamond_cost = 0;
  int32_t time_travel_cd = 0;
  int32_t free_strength_refill_diamond_cost = 0;
  int32_t free_strength_refill_cd = 0;
  int32_t fill_strength_ad_interval_time = 0;
  int32_t fill_strength_count_limit = 0;
  // Also a whole factor, as is the diamond one below: a cell of 1.5 would act as 2.
  int32_t mile_stone_ad_multi = 0;
  int32_t mile_stone_diamond_multi = 0;
  int32_t mile_stone_diamond_cost = 0;
  int32_t mile_stone_coin_reward_time = 0;
  // --- interstitials and video icons
  int32_t ad_show_time = 0;
  // Read the entries of this group when they are needed. A copy taken at start-up keeps the
  // table's value after the remote configuration has written a new one, while a reference to this
  // object sees the change.
  int32_t interstitial_ad_control = 0;
  // The control entries are int32_t and not bool, so their cells must hold a number; the text True
  // would be refused by the integer conversion.
  int32_t interstitial_ad_milestone_control = 0;
  int32_t interstitial_ad_milestone_interval = 0;
  int32_t interstitial_ad_show_time_control = 0;
  int32_t interstitial_ad_show_time = 0;
  int32_t interstitial_ad_shop_control = 0;
  int32_t interstitial_ad_shop_show_time = 0;
  int32_t interstitial_ad_interval_time = 0;
  // --- tips
  int32_t tips_show_time = 0;
  int32_t tips_show_cd = 0;
  // --- tap streaks and speed-up training
  int32_t click_strength_time = 0;
  // A float so that parts of a second survive: 0.25 stays 0.25 here, but in click_strength_time
  // above it would round to 0.
  float click_period_limited = 0;
  float speed_up_train_time = 0;
  int32_t speed_up_reward = 0;

  // Calls the visitor once per field with the row name and the member pointer, and needs no object
  // because it is static. The pointers have three types (to int32_t, float and
  // std::vector<int32_t>), so the visitor must be a generic lambda or have an overload for each. A
  // field left out of this list still compiles but cannot be reached by a reader that goes through
  // it, and so stays at its default.
  template <class Visit>
  static void VisitFields(Visit&& visit) {
    // The text and the pointer are not tied together by the compiler: a misspelt name or a pointer
    // to a neighbour of the same type builds without complaint. Change both halves together when a
    // field is renamed, and the table's row with them.
    visit("player_start_diamond", &BaseConfigCSVAutoModel::player_start_diamond);
    visit("player_start_coins", &BaseConfigCSVAutoModel::player_start_coins);
    visit("offline_max_time", &BaseConfigCSVAutoModel::offline_max_time);
    visit("offline_reward_min_time", &BaseConfigCSVAutoModel::offline_reward_min_time);
    visit("offline_interval_time", &BaseConfigCSVAutoModel::offline_interval_time);
    visit("offline_reward_ad_multi", &BaseConfigCSVAutoModel::offline_reward_ad_multi);
    visit("offline_reward_diamond_multi", &BaseConfigCSVAutoModel::offline_reward_diamond_multi);
    visit("offline_reward_diamond_cost", &BaseConfigCSVAutoModel::offline_reward_diamond_cost);
    visit("coin_add_base_num", &BaseConfigCSVAutoModel::coin_add_base_num);
    // The first float pointer of the list. The visitor can deduce the field type from it and apply
    // it to an instance with the .* operator.
    visit("coin_add_upgrade_multi", &BaseConfigCSVAutoModel::coin_add_upgrade_multi);
    visit("coin_add_base_cost", &BaseConfigCSVAutoModel::coin_add_base_cost);
    visit("coin_add_cost_multi", &BaseConfigCSVAutoModel::coin_add_cost_multi);
    visit("strength_max_base_num", &BaseConfigCSVAutoModel::strength_max_base_num);
    visit("strength_max_start_num", &BaseConfigCSVAutoModel::strength_max_start_num);
    visit("strength_max_increase_multi", &BaseConfigCSVAutoModel::strength_max_increase_multi);
    visit("strength_max_base_cost", &BaseConfigCSVAutoModel::strength_max_base_cost);
    visit("strength_max_cost_multi", &BaseConfigCSVAutoModel::strength_max_cost_multi);
    visit("strength_max_unlock_level", &BaseConfigCSVAutoModel::strength_max_unlock_level);
    visit("strength_base_add_num", &BaseConfigCSVAutoModel::strength_base_add_num);
    visit("strength_add_multi", &BaseConfigCSVAutoModel::strength_add_multi);
    visit("strength_add_cost_start_num", &BaseConfigCSVAutoModel::strength_add_cost_start_num);
    visit("strength_add_cost_multi", &BaseConfigCSVAutoModel::strength_add_cost_multi);
    visit("strength_add_unlock_level", &BaseConfigCSVAutoModel::strength_add_unlock_level);
    visit("coin_click_start_num", &BaseConfigCSVAutoModel::coin_click_start_num);
    visit("coin_click_upgrade_multi", &BaseConfigCSVAutoModel::coin_click_upgrade_multi);
    visit("coin_click_base_cost", &BaseConfigCSVAutoModel::coin_click_base_cost);
    visit("coin_click_cost_multi", &BaseConfigCSVAutoModel::coin_click_cost_multi);
    visit("coin_click_unlock_level", &BaseConfigCSVAutoModel::coin_click_unlock_level);
    visit("offline_strength_base_num", &BaseConfigCSVAutoModel::offline_strength_base_num);
    visit("offline_strength_upgrade_multi", &BaseConfigCSVAutoModel::offline_strength_upgrade_multi);
    visit("offline_strength_base_cost", &BaseConfigCSVAutoModel::offline_strength_base_cost);
    visit("offline_strength_cost_multi", &BaseConfigCSVAutoModel::offline_strength_cost_multi);
    visit("offline_strength_unlock_level", &BaseConfigCSVAutoModel::offline_strength_unlock_level);
    visit("trainer_base_muscle_rate_1", &BaseConfigCSVAutoModel::trainer_base_muscle_rate_1);
    visit("trainer_speed_up_multi", &BaseConfigCSVAutoModel::trainer_speed_up_multi);
    // The one list among the fields. Its cell separates elements with '#', so 10#20#30 gives three
    // numbers and an empty cell gives none; check the size before taking the first or last
    // element.
    visit("shop_free_diamond_range", &BaseConfigCSVAutoModel::shop_free_diamond_range);
    visit("auto_click_coin_ad_time", &BaseConfigCSVAutoModel::auto_click_coin_ad_time);
    visit("auto_click_coin_diamond_time", &BaseConfigCSVAutoModel::auto_click_coin_diamond_time);
    visit("auto_click_coin_diamond_cost", &BaseConfigCSVAutoModel::auto_click_coin_diamond_cost);
    visit("auto_click_coin_ad_cd", &BaseConfigCSVAutoModel::auto_click_coin_ad_cd);
    visit("extra_coin_reward_ad_time", &BaseConfigCSVAutoModel::extra_coin_reward_ad_time);
    visit("extra_coin_reward_diamond_time", &BaseConfigCSVAutoModel::extra_coin_reward_diamond_time);
    visit("extra_coin_reward_diamond_cost", &BaseConfigCSVAutoModel::extra_coin_reward_diamond_cost);
    visit("extra_coin_reward_ad_cd", &BaseConfigCSVAutoModel::extra_coin_reward_ad_cd);
    visit("free_diamond_ad_num", &BaseConfigCSVAutoModel::free_diamond_ad_num);
    visit("free_diamond_num", &BaseConfigCSVAutoModel::free_diamond_num);
    visit("free_diamond_cd", &BaseConfigCSVAutoModel::free_diamond_cd);
    visit("free_train_limited_time_ad", &BaseConfigCSVAutoModel::free_train_limited_time_ad);
    visit("free_train_limited_time_diamond", &BaseConfigCSVAutoModel::free_train_limited_time_diamond);
    visit("free_train_diamond_cost", &BaseConfigCSVAutoModel::free_train_diamond_cost);
    visit("free_train_limited_time_cd", &BaseConfigCSVAutoModel::free_train_limited_time_cd);
    visit("time_travel_limited_time_ad", &BaseConfigCSVAutoModel::time_travel_limited_time_ad);
    visit("time_travel_limited_time_diamond", &BaseConfigCSVAutoModel::time_travel_limited_time_diamond);
    visit("time_travel_diamond_cost", &BaseConfigCSVAutoModel::time_travel_diamond_cost);
    visit("time_travel_cd", &BaseConfigCSVAutoModel::time_travel_cd);
    visit("free_strength_refill_diamond_cost", &BaseConfigCSVAutoModel::free_strength_refill_diamond_cost);
    visit("free_strength_refill_cd", &BaseConfigCSVAutoModel::free_strength_refill_cd);
    visit("fill_strength_ad_interval_time", &BaseConfigCSVAutoModel::fill_strength_ad_interval_time);
    visit("fill_strength_count_limit", &BaseConfigCSVAutoModel::fill_strength_count_limit);
    visit("mile_stone_ad_multi", &BaseConfigCSVAutoModel::mile_stone_ad_multi);
    visit("mile_stone_diamond_multi", &BaseConfigCSVAutoModel::mile_stone_diamond_multi);
    visit("mile_stone_diamond_cost", &BaseConfigCSVAutoModel::mile_stone_diamond_cost);
    visit("mile_stone_coin_reward_time", &BaseConfigCSVAutoModel::mile_stone_coin_reward_time);
    visit("ad_show_time", &BaseConfigCSVAutoModel::ad_show_time);
    // These names are for the table's rows. The fields behind them can later hold values that did
    // not come from the table.
    visit("interstitial_ad_control", &BaseConfigCSVAutoModel::interstitial_ad_control);
    visit("interstitial_ad_milestone_control", &BaseConfigCSVAutoModel::interstitial_ad_milestone_control);
    visit("interstitial_ad_milestone_interval", &BaseConfigCSVAutoModel::interstitial_ad_milestone_interval);
    visit("interstitial_ad_show_time_control", &BaseConfigCSVAutoModel::interstitial_ad_show_time_control);
    visit("interstitial_ad_show_time", &BaseConfigCSVAutoModel::interstitial_ad_show_time);
    visit("interstitial_ad_shop_control", &BaseConfigCSVAutoModel::interstitial_ad_shop_control);
    visit("interstitial_ad_shop_show_time", &BaseConfigCSVAutoModel::interstitial_ad_shop_show_time);
    visit("interstitial_ad_interval_time", &BaseConfigCSVAutoModel::interstitial_ad_interval_time);
    visit("tips_show_time", &BaseConfigCSVAutoModel::tips_show_time);
    visit("tips_show_cd", &BaseConfigCSVAutoModel::tips_show_cd);
    visit("click_strength_time", &BaseConfigCSVAutoModel::click_strength_time);
    visit("click_period_limited", &BaseConfigCSVAutoModel::click_period_limited);
    visit("speed_up_train_time", &BaseConfigCSVAutoModel::speed_up_train_time);
    // The calls follow the order of the declarations, which lets the two lists be compared line by
    // line; keep that order when adding an entry.
    visit("speed_up_reward", &BaseConfigCSVAutoModel::speed_up_reward);
  }
};

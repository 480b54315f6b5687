// EventStatsName: the ids of the analytics events the game sends (EventStatsHelper::OnEvent).
// The ids are what the analytics dashboards are keyed by: never reworded.
#pragma once

#include <string_view>

namespace EventStatsName {

inline constexpr std::string_view LOGIN_FAILURE_REASON = "Login_Failure_Reason";
inline constexpr std::string_view Login_Failure_Count = "Login_Failure_Count";
inline constexpr std::string_view LOGIN_RETRY_FAILURE = "Login_Retry_Failure";
inline constexpr std::string_view AdIpm_Failure = "AdIpm_Failure";
inline constexpr std::string_view Watch_Video_Total = "Watch_Video_Total";
inline constexpr std::string_view Shop_Free_Diamond = "Shop_Free_Diamond";
inline constexpr std::string_view Offline_Reward = "Offline_Reward";
inline constexpr std::string_view Auto_Click = "Auto_Click";
inline constexpr std::string_view Free_Strength = "Free_Strength";
inline constexpr std::string_view Free_Coins = "Free_Coins";
inline constexpr std::string_view Free_Diamond = "Free_Diamond";
inline constexpr std::string_view Free_Train = "Free_Train";
inline constexpr std::string_view Time_Travel = "Time_Travel";
inline constexpr std::string_view Mile_Stone = "Mile_Stone";
inline constexpr std::string_view Trainer_Level = "Trainer_Level";

}  // namespace EventStatsName

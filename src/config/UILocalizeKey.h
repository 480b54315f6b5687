// UILocalizeKey: the text keys that code (rather than window templates) puts on labels; the
// texts are in the translation table "CSV/Localization/LocalizationDynamic".
#pragma once

#include <array>
#include <string_view>

struct UILocalizeKey {
  static constexpr std::string_view SettingView_uid = "Assets/Resources/Windows/SettingView_1";      // {0}: user id
  static constexpr std::string_view SettingView_version = "Assets/Resources/Windows/SettingView_2";  // {0}: version
  static constexpr std::string_view LoadingView_0 = "Assets/Resources/Windows/LoadingView_0";        // {0}: percentage
  static constexpr std::string_view LanguageSelectView_Title = "Assets/Resources/Window/LanguageSelectView_Title";
  static constexpr std::string_view OfflineDesc_1 = "Assets/Resources/Window/OfflineDesc_1";  // {0}: time away
  static constexpr std::string_view ButtonTag_3 = "Assets/Resources/Window/ButtonTag_3";      // {0}: extra percent
  static constexpr std::string_view ButtonDesc_7 = "Assets/Resources/Window/ButtonDesc_7";
  static constexpr std::string_view ShopView_ShopDiamondRandom = "Assets/Resources/Window/ShopDiamondRandom";
  static constexpr std::string_view Title_Rewards = "Assets/Resources/Window/VideoRewardTitle";
  static constexpr std::string_view AutoClickerDesc = "Assets/Resources/Window/AutoClickerDesc";    // {0}: seconds
  static constexpr std::string_view FreeTrainingDesc = "Assets/Resources/Window/FreeTrainingDesc";  // {0}: seconds
  static constexpr std::string_view MilestoneDesc = "Assets/Resources/Windows/AnswerView_1";
  static constexpr std::string_view MainNumSec = "Assets/Resources/Window/MainNumSec";            // {0}: amount
  static constexpr std::string_view MainButton_2 = "Assets/Resources/Window/MainButton_2";        // {0}: amount
  static constexpr std::string_view CoinClickerDesc = "Assets/Resources/Window/CoinClickerDesc";  // {0}: amount
  static constexpr std::string_view MuscleRateNum = "Assets/Resources/Window/MuscleRateNum";      // {0}: rate
  static constexpr std::string_view StrengthFullDesc = "Assets/Resources/Windows/StrengthFullDesc";

  // The language window's toggle labels: this prefix and the toggle's LanguagesType value.
  static constexpr std::string_view LanguageSelectView_Prefix = "Assets/Resources/Window/LanguageSelectView_";

  // Every constant above but the prefix, for checks over the whole set.
  static constexpr std::array<std::string_view, 17> All{
      SettingView_uid, SettingView_version, LoadingView_0,    LanguageSelectView_Title,
      OfflineDesc_1,   ButtonTag_3,         ButtonDesc_7,     ShopView_ShopDiamondRandom,
      Title_Rewards,   AutoClickerDesc,     FreeTrainingDesc, MilestoneDesc,
      MainNumSec,      MainButton_2,        CoinClickerDesc,  MuscleRateNum,
      StrengthFullDesc};
};

// Datakey: the name of every value the game keeps between runs. A member's name is the logical
// key text the store digests ("Coin" lives under md5("Coin")), so a member is never renamed:
// that would orphan every stored value of it. The numeric values are stored nowhere.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

enum class Datakey {
  // --- installation and start-up
  InstallVersion,
  IsUpgradeUser,
  HaveDistribute,
  IsNewUser,
  IsMaleCharacter,
  // --- balances and progress
  Coin,
  Strength,
  Diamond,
  TrainerData,
  OfflineStamp,
  FirstLoginTime,
  UsingTime,
  OpenAppCount,
  // --- settings
  GameMusicState,
  GameSourceState,
  IsInitLanguage,
  // --- guide, videos and interstitial counters
  CurrentCompleteGuideIndex,
  PlayVideoCount,
  VideoViewClickCount,
  LastInterstitialAdPlayTime,
  ShopViewCloseCount,
  AnswerViewCloseCount,
  HavePayAction,
  // --- account and device
  UserId,
  RId,
  SessinToken,
  UserType,
  UserAccessToken,
  UserName,
  UserEmailString,
  UserAvatar,
  UserLocation,
  curCountryCode,
  GoogleAdvertiseId,
  UserAndroidId,
  // --- analytics
  UmengEventNameList,
  AdjustEventNameList,
  MonetezationAdsKibanaEvent,
};

inline constexpr size_t kDatakeyCount = static_cast<size_t>(Datakey::MonetezationAdsKibanaEvent) + 1;

// The member's name, letter for letter: the key text of the store (found by LocalDataManager
// through argument-dependent lookup).
std::string_view DatakeyName(Datakey key);

// Every member, in declaration order.
const std::array<Datakey, kDatakeyCount>& AllDatakeys();

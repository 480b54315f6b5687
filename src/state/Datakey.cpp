/*
 * Gives the text of a Datakey and the list of all members, both drawn from the one table kNames.
 * RowsInOrder proves at compile time that row i holds the member whose value is i, which lets
 * DatakeyName index the table directly instead of searching it. MakeAll copies the first column
 * into kAll, so AllDatakeys walks the same order. The tables are compile-time constants, so no
 * call changes them.
 */
#include "state/Datakey.h"

#include <utility>

namespace {

// One row per member, in declaration order: the names and the list of members cannot drift
// apart, and the check below catches a row out of place.
constexpr std::array<std::pair<Datakey, std::string_view>, kDatakeyCount> kNames{{
    {Datakey::InstallVersion, "InstallVersion"},
    {Datakey::IsUpgradeUser, "IsUpgradeUser"},
    {Datakey::HaveDistribute, "HaveDistribute"},
    {Datakey::IsNewUser, "IsNewUser"},
    {Datakey::IsMaleCharacter, "IsMaleCharacter"},
    {Datakey::Coin, "Coin"},
    {Datakey::Strength, "Strength"},
    {Datakey::Diamond, "Diamond"},
    {Datakey::TrainerData, "TrainerData"},
    {Datakey::OfflineStamp, "OfflineStamp"},
    {Datakey::FirstLoginTime, "FirstLoginTime"},
    {Datakey::UsingTime, "UsingTime"},
    {Datakey::OpenAppCount, "OpenAppCount"},
    {Datakey::GameMusicState, "GameMusicState"},
    {Datakey::GameSourceState, "GameSourceState"},
    {Datakey::IsInitLanguage, "IsInitLanguage"},
    {Datakey::CurrentCompleteGuideIndex, "CurrentCompleteGuideIndex"},
    {Datakey::PlayVideoCount, "PlayVideoCount"},
    {Datakey::VideoViewClickCount, "VideoViewClickCount"},
    {Datakey::LastInterstitialAdPlayTime, "LastInterstitialAdPlayTime"},
    {Datakey::ShopViewCloseCount, "ShopViewCloseCount"},
    {Datakey::AnswerViewCloseCount, "AnswerViewCloseCount"},
    {Datakey::HavePayAction, "HavePayAction"},
    {Datakey::UserId, "UserId"},
    {Datakey::RId, "RId"},
    {Datakey::SessinToken, "SessinToken"},
    {Datakey::UserType, "UserType"},
    {Datakey::UserAccessToken, "UserAccessToken"},
    {Datakey::UserName, "UserName"},
    {Datakey::UserEmailString, "UserEmailString"},
    {Datakey::UserAvatar, "UserAvatar"},
    {Datakey::UserLocation, "UserLocation"},
    {Datakey::curCountryCode, "curCountryCode"},
    {Datakey::GoogleAdvertiseId, "GoogleAdvertiseId"},
    {Datakey::UserAndroidId, "UserAndroidId"},
    {Datakey::UmengEventNameList, "UmengEventNameList"},
    {Datakey::AdjustEventNameList, "AdjustEventNameList"},
    {Datakey::MonetezationAdsKibanaEvent, "MonetezationAdsKibanaEvent"},
}};

// A forgotten row fails as well: the array then ends in a value-initialised pair, whose key is
// value 0 (InstallVersion) at index 37.
constexpr bool RowsInOrder() {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (static_cast<size_t>(kNames[i].first) != i) return false;
  return true;
}
static_assert(RowsInOrder(), "every Datakey member has its row, in declaration order");

constexpr std::array<Datakey, kDatakeyCount> MakeAll() {
  std::array<Datakey, kDatakeyCount> all{};
  for (size_t i = 0; i < all.size(); ++i) all[i] = kNames[i].first;
  return all;
}

constexpr std::array<Datakey, kDatakeyCount> kAll = MakeAll();

}  // namespace

std::string_view DatakeyName(Datakey key) {
  auto index = static_cast<size_t>(key);
  // A number cast to Datakey from outside the enumeration yields an empty view; a negative one
  // wraps to a huge index and fails the same test.
  return index < kNames.size() ? kNames[index].second : std::string_view();
}

// The array has static storage, so the reference stays valid for the whole run.
const std::array<Datakey, kDatakeyCount>& AllDatakeys() { return kAll; }

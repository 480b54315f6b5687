/*
 * Gives each piece of player data a typed getter and setter over one keyed store. A getter passes
 * its key and a default to Get, or to GetLongReadAsInt for 64-bit values that are limited to the
 * 32-bit range on reading; a setter passes its key, the value and a forced or normal flag to Save.
 * The helpers at the top support reading: StoredText fetches the raw text, DamageCause puts a read
 * error into words and ReportDamaged logs it and has the preferences keep a copy. The defaults
 * written here decide what a player without saved data sees.
 */
#include "state/CommonDataHandler.h"

#include <algorithm>
#include <limits>

#include "analytics/KibanaMonetezationAdsModel.h"
#include "net/CipherError.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "ui/ConvertUtil.h"

namespace {

// Names for Save's last argument, so that call sites do not show a bare true or false. Only the
// diamond balance and the offline stamp are saved with kForced.
constexpr bool kForced = true;
constexpr bool kNormal = false;

using Strings = std::vector<std::string>;
using AdsRecords = std::vector<KibanaMonetezationAdsModel>;

}  // namespace

// Looks the value up under DatakeyName(key). If that text changed for a key, values saved under
// the old name would no longer be found and would read as absent.
std::optional<std::string> CommonDataHandler::StoredText(Datakey key) const {
  // The empty default can never be a stored text: empty values are stored unencrypted.
  std::string text = localDataManager.playPrefes.GetValue(DatakeyName(key), "");
  // An absent key and a stored empty text both come back as nullopt, so callers cannot tell them
  // apart.
  if (text.empty()) return std::nullopt;
  return text;
}

// Puts a read error into words for the log. An exception of another type gives an empty string,
// which marks it as not being one of the known kinds of damage.
std::string CommonDataHandler::DamageCause(const std::exception& error) {
  // The number errors quote the text they read, which may be a secret: they are named, not shown.
  if (dynamic_cast<const CipherError*>(&error)) return std::string("it does not decrypt: ") + error.what();
  // This text is passed on as it stands, so a StoredValueError message must not quote a stored
  // value that should stay out of the log.
  if (dynamic_cast<const StoredValueError*>(&error)) return error.what();
  if (dynamic_cast<const ConvertUtil::FormatError*>(&error)) return "it decrypts to text that is not of its type";
  if (dynamic_cast<const ConvertUtil::OverflowError*>(&error)) return "it decrypts to a number its type cannot hold";
  return {};
}

// Needs a current engine, since the preferences are reached through it.
void CommonDataHandler::ReportDamaged(Datakey key, const std::string& cause) {
  engine::Log::Error("player data ", DatakeyName(key), " is damaged (", cause,
                     "); it reads as its default, which replaces it in the save");
  // The message above says that the default replaces the value in the save, so the copy is what
  // keeps the damaged data available afterwards.
  engine::Engine::Current().Prefs().KeepDamagedCopy();
}

// Adds recovery to the strict read: errors that ReadLongAsIntStrict lets out reach Recovering,
// which is given 0 as the default. A number that is merely too large for 32 bits is limited there
// and is not treated as damage.
int64_t CommonDataHandler::GetLongReadAsInt(Datakey key) {
  return Recovering(key, int64_t{0}, [&] { return ReadLongAsIntStrict(key); });
}

// Tries the value as 32 bits first and reads it again as 64 bits only on overflow. A stored
// 3000000000 overflows, is read wide and comes back as 2147483647 with a warning; -3000000000
// comes back as -2147483648. Text that is no number fails in the first read with another error,
// which passes straight through.
int64_t CommonDataHandler::ReadLongAsIntStrict(Datakey key) {
  try {
    return ReadStrict<int32_t>(key, 0);
  } catch (const ConvertUtil::OverflowError&) {
    // Beyond 64 bits too: that is damage, as for any number that does not parse.
    int64_t wide = ReadStrict<int64_t>(key, 0);
    int64_t nearest =
        std::clamp<int64_t>(wide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    engine::Log::Warning("player data ", DatakeyName(key), " holds ", wide, ", beyond the 32-bit range; read as ",
                         nearest);
    // Only the result is limited; nothing is written back here.
    return nearest;
  }
}

// --- installation and start-up

std::string CommonDataHandler::InstallVersion() { return Get(Datakey::InstallVersion, engine::Application::version()); }
// Until a version has been saved, InstallVersion returns the running application's version, so its
// result alone does not show whether one was recorded.
void CommonDataHandler::SetInstallVersion(std::string_view value) { Save(Datakey::InstallVersion, value, kNormal); }
bool CommonDataHandler::IsUpgradeUser() { return Get(Datakey::IsUpgradeUser, false); }
void CommonDataHandler::SetIsUpgradeUser(bool value) { Save(Datakey::IsUpgradeUser, value, kNormal); }
bool CommonDataHandler::HaveDistribute() { return Get(Datakey::HaveDistribute, false); }
void CommonDataHandler::SetHaveDistribute(bool value) { Save(Datakey::HaveDistribute, value, kNormal); }
bool CommonDataHandler::IsNewUser() { return Get(Datakey::IsNewUser, false); }
void CommonDataHandler::SetIsNewUser(bool value) { Save(Datakey::IsNewUser, value, kNormal); }
// Unlike the flags above, this one defaults to true, so a save without the key reads as the male
// character.
bool CommonDataHandler::IsMaleCharacter() { return Get(Datakey::IsMaleCharacter, true); }
void CommonDataHandler::SetIsMaleCharacter(bool value) { Save(Datakey::IsMaleCharacter, value, kNormal); }

// --- balances and progress

BigNumber CommonDataHandler::Coin() { return Get(Datakey::Coin, BigNumber()); }
// A BigNumber is kept as JSON with a number and a count of thousands: 1.5 with units 2 stands for
// 1500000. Without a saved value the balance is zero.
void CommonDataHandler::SetCoin(const BigNumber& value) { Save(Datakey::Coin, value, kNormal); }
BigNumber CommonDataHandler::Strength() { return Get(Datakey::Strength, BigNumber()); }
void CommonDataHandler::SetStrength(const BigNumber& value) { Save(Datakey::Strength, value, kNormal); }
// The result never leaves the 32-bit range although the type is 64-bit: a stored 3000000000 reads
// as 2147483647. Callers that read, add and save therefore start from the limited figure.
int64_t CommonDataHandler::Diamond() { return GetLongReadAsInt(Datakey::Diamond); }
void CommonDataHandler::SetDiamond(int64_t value) { Save(Datakey::Diamond, value, kForced); }
// The text is handed over unparsed; an empty result means there is no saved trainer data to read.
std::string CommonDataHandler::TrainerData() { return Get(Datakey::TrainerData, ""); }
void CommonDataHandler::SetTrainerData(std::string_view value) { Save(Datakey::TrainerData, value, kNormal); }
// Only values within 32 bits read back unchanged. Unix time in seconds fits until January 2038;
// Unix time in milliseconds would be limited to 2147483647.
int64_t CommonDataHandler::OfflineStamp() { return GetLongReadAsInt(Datakey::OfflineStamp); }
void CommonDataHandler::SetOfflineStamp(int64_t value) { Save(Datakey::OfflineStamp, value, kForced); }
// Read at full 64-bit width, without the limit used for OfflineStamp. The default is spelled
// int64_t{0} because a plain 0 is an int. Zero also stands for "never saved".
int64_t CommonDataHandler::FirstLoginTime() { return Get(Datakey::FirstLoginTime, int64_t{0}); }
void CommonDataHandler::SetFirstLoginTime(int64_t value) { Save(Datakey::FirstLoginTime, value, kNormal); }
int64_t CommonDataHandler::UsingTime() { return Get(Datakey::UsingTime, int64_t{0}); }
void CommonDataHandler::SetUsingTime(int64_t value) { Save(Datakey::UsingTime, value, kNormal); }
int32_t CommonDataHandler::OpenAppCount() { return Get(Datakey::OpenAppCount, int32_t{0}); }
void CommonDataHandler::SetOpenAppCount(int32_t value) { Save(Datakey::OpenAppCount, value, kNormal); }

// --- settings

bool CommonDataHandler::GameMusicState() { return Get(Datakey::GameMusicState, true); }
void CommonDataHandler::SetGameMusicState(bool value) { Save(Datakey::GameMusicState, value, kNormal); }
// Like the music setting, this is on until the player data says otherwise.
bool CommonDataHandler::GameSourceState() { return Get(Datakey::GameSourceState, true); }
void CommonDataHandler::SetGameSourceState(bool value) { Save(Datakey::GameSourceState, value, kNormal); }
bool CommonDataHandler::IsInitLanguage() { return Get(Datakey::IsInitLanguage, false); }
void CommonDataHandler::SetIsInitLanguage(bool value) { Save(Datakey::IsInitLanguage, value, kNormal); }

// --- guide, videos and interstitial counters

int32_t CommonDataHandler::CurrentCompleteGuideIndex() { return Get(Datakey::CurrentCompleteGuideIndex, int32_t{0}); }
// The getter's default is 0, so saving index 0 cannot be told apart from having saved nothing.
void CommonDataHandler::SetCurrentCompleteGuideIndex(int32_t value) {
  Save(Datakey::CurrentCompleteGuideIndex, value, kNormal);
}
int32_t CommonDataHandler::PlayVideoCount() { return Get(Datakey::PlayVideoCount, int32_t{0}); }
void CommonDataHandler::SetPlayVideoCount(int32_t value) { Save(Datakey::PlayVideoCount, value, kNormal); }
int32_t CommonDataHandler::VideoViewClickCount() { return Get(Datakey::VideoViewClickCount, int32_t{0}); }
void CommonDataHandler::SetVideoViewClickCount(int32_t value) { Save(Datakey::VideoViewClickCount, value, kNormal); }
// Limited to the 32-bit range like Diamond and OfflineStamp, but its setter saves with kNormal
// where theirs use kForced.
int64_t CommonDataHandler::LastInterstitialAdPlayTime() {
  return GetLongReadAsInt(Datakey::LastInterstitialAdPlayTime);
}
void CommonDataHandler::SetLastInterstitialAdPlayTime(int64_t value) {
  Save(Datakey::LastInterstitialAdPlayTime, value, kNormal);
}
int32_t CommonDataHandler::ShopViewCloseCount() { return Get(Datakey::ShopViewCloseCount, int32_t{0}); }
void CommonDataHandler::SetShopViewCloseCount(int32_t value) { Save(Datakey::ShopViewCloseCount, value, kNormal); }
int32_t CommonDataHandler::AnswerViewCloseCount() { return Get(Datakey::AnswerViewCloseCount, int32_t{0}); }
void CommonDataHandler::SetAnswerViewCloseCount(int32_t value) { Save(Datakey::AnswerViewCloseCount, value, kNormal); }
bool CommonDataHandler::HavePayAction() { return Get(Datakey::HavePayAction, false); }
void CommonDataHandler::SetHavePayAction(bool value) { Save(Datakey::HavePayAction, value, kNormal); }

// --- account and device

std::string CommonDataHandler::UserId() { return Get(Datakey::UserId, ""); }
// The text values in this group default to empty, so an empty result covers both a value never
// saved and one saved as empty; clearing a field means saving an empty text.
void CommonDataHandler::SetUserId(std::string_view value) { Save(Datakey::UserId, value, kNormal); }
std::string CommonDataHandler::RId() { return Get(Datakey::RId, ""); }
void CommonDataHandler::SetRId(std::string_view value) { Save(Datakey::RId, value, kNormal); }
std::string CommonDataHandler::SessinToken() { return Get(Datakey::SessinToken, ""); }
void CommonDataHandler::SetSessinToken(std::string_view value) { Save(Datakey::SessinToken, value, kNormal); }
std::string CommonDataHandler::UserType() { return Get(Datakey::UserType, ""); }
void CommonDataHandler::SetUserType(std::string_view value) { Save(Datakey::UserType, value, kNormal); }
std::string CommonDataHandler::UserAccessToken() { return Get(Datakey::UserAccessToken, ""); }
void CommonDataHandler::SetUserAccessToken(std::string_view value) { Save(Datakey::UserAccessToken, value, kNormal); }
std::string CommonDataHandler::UserName() { return Get(Datakey::UserName, ""); }
void CommonDataHandler::SetUserName(std::string_view value) { Save(Datakey::UserName, value, kNormal); }
std::string CommonDataHandler::UserEmailString() { return Get(Datakey::UserEmailString, ""); }
void CommonDataHandler::SetUserEmailString(std::string_view value) { Save(Datakey::UserEmailString, value, kNormal); }
std::string CommonDataHandler::UserAvatar() { return Get(Datakey::UserAvatar, ""); }
void CommonDataHandler::SetUserAvatar(std::string_view value) { Save(Datakey::UserAvatar, value, kNormal); }
std::string CommonDataHandler::UserLocation() { return Get(Datakey::UserLocation, ""); }
void CommonDataHandler::SetUserLocation(std::string_view value) { Save(Datakey::UserLocation, value, kNormal); }
std::string CommonDataHandler::curCountryCode() { return Get(Datakey::curCountryCode, ""); }
void CommonDataHandler::SetcurCountryCode(std::string_view value) { Save(Datakey::curCountryCode, value, kNormal); }
std::string CommonDataHandler::GoogleAdvertiseId() { return Get(Datakey::GoogleAdvertiseId, ""); }
void CommonDataHandler::SetGoogleAdvertiseId(std::string_view value) {
  Save(Datakey::GoogleAdvertiseId, value, kNormal);
}
std::string CommonDataHandler::UserAndroidId() { return Get(Datakey::UserAndroidId, ""); }
void CommonDataHandler::SetUserAndroidId(std::string_view value) { Save(Datakey::UserAndroidId, value, kNormal); }

// --- analytics

Strings CommonDataHandler::UmengEventNameList() { return Get(Datakey::UmengEventNameList, Strings()); }
// Saves the whole list in place of the stored one. The getter returns a copy, so adding a name
// takes three steps: read the list, append to it and save it back. Changing the returned list
// alone has no effect on the store.
void CommonDataHandler::SetUmengEventNameList(const Strings& value) {
  Save(Datakey::UmengEventNameList, value, kNormal);
}
Strings CommonDataHandler::AdjustEventNameList() { return Get(Datakey::AdjustEventNameList, Strings()); }
// Kept under its own key, so this list and the Umeng one change independently.
void CommonDataHandler::SetAdjustEventNameList(const Strings& value) {
  Save(Datakey::AdjustEventNameList, value, kNormal);
}
AdsRecords CommonDataHandler::MonetezationAdsKibanaEvent() {
  return Get(Datakey::MonetezationAdsKibanaEvent, AdsRecords());
}
// The records follow the same rule as the name lists: the given vector replaces what was stored,
// and saving an empty one drops the earlier records.
void CommonDataHandler::SetMonetezationAdsKibanaEvent(const AdsRecords& value) {
  Save(Datakey::MonetezationAdsKibanaEvent, value, kNormal);
}

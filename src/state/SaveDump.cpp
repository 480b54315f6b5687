#include "state/SaveDump.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "analytics/KibanaMonetezationAdsModel.h"
#include "state/CommonDataHandler.h"
#include "state/StoreJson.h"

namespace {

using Json = nlohmann::ordered_json;

// Stored texts can hold anything; a dump shows bad UTF-8 replaced rather than failing.
constexpr auto kReplace = nlohmann::json::error_handler_t::replace;

// Tokens grant access to the player's account: a dump that ends up in a bug report shows only
// their start and length, enough to tell two apart.
std::string Masked(const std::string& token) {
  if (token.empty()) return token;
  // Shows a quarter of the token, at most 6 bytes: 10 bytes show 2, 24 or more show 6, and fewer
  // than 4 show none, only the length. The length counts bytes.
  return token.substr(0, std::min<size_t>(6, token.size() / 4)) + "… (" + std::to_string(token.size()) + " characters)";
}

// A value in the very JSON form the store writes, so the dump shows what is on disk.
template <class T>
Json StoredForm(const T& value) {
  // Write gives text, so it is parsed back into a tree; otherwise the dump would hold one quoted
  // string instead of a nested object or list.
  return Json::parse(StoreJson<T>::Write(value));
}

// A list or big number: its stored JSON, checked by the game's own reader, or its default.
template <class T>
Json Complex(CommonDataHandler& data, Datakey key, T (CommonDataHandler::*getter)(), std::string_view typeName) {
  // The raw text is examined before any getter is used, because the getter's default would hide
  // damaged JSON.
  std::optional<std::string> text = data.StoredText(key);
  // Nothing is stored, so the getter supplies the default the game would use.
  if (!text) return StoredForm((data.*getter)());
  std::optional<T> value = StoreJson<T>::Read(*text);
  if (!value) {
    constexpr size_t kShown = 200;
    // Long texts are cut to keep the message short: 300 bytes show as the first 200 and "...". A
    // character split by the cut is replaced when the dump is written.
    std::string shown = text->size() > kShown ? text->substr(0, kShown) + "..." : *text;
    throw std::runtime_error("the stored text is not " + std::string(typeName) +
                             " in JSON (the game reads the default): " + shown);
  }
  // Writes the decoded value again rather than echoing the text, so members the type's reader
  // ignores don't appear.
  return StoredForm(*value);
}

Json Read(CommonDataHandler& data, Datakey key) {
  using Strings = std::vector<std::string>;
  using D = CommonDataHandler;
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a member without a case.
  switch (key) {
    case Datakey::InstallVersion: return data.InstallVersion();
    case Datakey::IsUpgradeUser: return data.IsUpgradeUser();
    case Datakey::HaveDistribute: return data.HaveDistribute();
    case Datakey::IsNewUser: return data.IsNewUser();
    case Datakey::IsMaleCharacter: return data.IsMaleCharacter();
    // The key and the getter must name the same member: the key finds the stored text, the getter
    // only the default.
    case Datakey::Coin: return Complex<BigNumber>(data, key, &D::Coin, "a big number");
    case Datakey::Strength: return Complex<BigNumber>(data, key, &D::Strength, "a big number");
    case Datakey::Diamond: return data.Diamond();
    case Datakey::TrainerData: return data.TrainerData();
    case Datakey::OfflineStamp: return data.OfflineStamp();
    case Datakey::FirstLoginTime: return data.FirstLoginTime();
    case Datakey::UsingTime: return data.UsingTime();
    case Datakey::OpenAppCount: return data.OpenAppCount();
    case Datakey::GameMusicState: return data.GameMusicState();
    case Datakey::GameSourceState: return data.GameSourceState();
    case Datakey::IsInitLanguage: return data.IsInitLanguage();
    case Datakey::CurrentCompleteGuideIndex: return data.CurrentCompleteGuideIndex();
    case Datakey::PlayVideoCount: return data.PlayVideoCount();
    case Datakey::VideoViewClickCount: return data.VideoViewClickCount();
    case Datakey::LastInterstitialAdPlayTime: return data.LastInterstitialAdPlayTime();
    case Datakey::ShopViewCloseCount: return data.ShopViewCloseCount();
    case Datakey::AnswerViewCloseCount: return data.AnswerViewCloseCount();
    case Datakey::HavePayAction: return data.HavePayAction();
    case Datakey::UserId: return data.UserId();
    case Datakey::RId: return data.RId();
    case Datakey::SessinToken: return Masked(data.SessinToken());
    case Datakey::UserType: return data.UserType();
    case Datakey::UserAccessToken: return Masked(data.UserAccessToken());
    case Datakey::UserName: return data.UserName();
    case Datakey::UserEmailString: return data.UserEmailString();
    case Datakey::UserAvatar: return data.UserAvatar();
    case Datakey::UserLocation: return data.UserLocation();
    case Datakey::curCountryCode: return data.curCountryCode();
    case Datakey::GoogleAdvertiseId: return data.GoogleAdvertiseId();
    case Datakey::UserAndroidId: return data.UserAndroidId();
    case Datakey::UmengEventNameList: return Complex<Strings>(data, key, &D::UmengEventNameList, "a list of texts");
    case Datakey::AdjustEventNameList: return Complex<Strings>(data, key, &D::AdjustEventNameList, "a list of texts");
    case Datakey::MonetezationAdsKibanaEvent:
      return Complex<std::vector<KibanaMonetezationAdsModel>>(data, key, &D::MonetezationAdsKibanaEvent,
                                                              "a list of ad-impression records");
  }
  // Reached when no case matches; ToJson catches it like any other failure, so it shows under that
  // member's key.
  throw std::logic_error("a Datakey member without a dump entry");
}

}  // namespace

std::string SaveDump::ToJson(std::vector<std::string>* damaged) {
  CommonDataHandler& data = CommonDataHandler::Instance();
  // A dump shows damage as it is; it must not mend it, which would write.
  CommonDataHandler::StrictReads strict(data);
  Json dump = Json::object();
  for (Datakey key : AllDatakeys()) {
    std::string name(DatakeyName(key));
    try {
      dump[name] = Read(data, key);
    } catch (const std::exception& error) {
      dump[name] = Json{{"error", error.what()}};
      if (damaged) damaged->push_back(name + ": " + error.what());
    }
  }
  return dump.dump(2, ' ', false, kReplace);
}

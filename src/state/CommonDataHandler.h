// CommonDataHandler: the one door to everything the game keeps between runs. Each Datakey
// member has a typed property of the same name here (X() reads, SetX(v) writes) with its fixed
// default and flush policy: Diamond and OfflineStamp flush the preferences to disk at once, every
// other write waits for the store's 20-second window. Getters of lists, records and big numbers
// return a fresh object each call; changing it changes nothing until it is written back.
//
// A stored value that does not decode (not Base64, does not decrypt, not UTF-8, not its key's
// type) is damage, never the caller's problem: it reads as its default, the default replaces it
// in the store, one line names the key and the cause, and the first such value of a run keeps a
// copy of the file as it was read. Under StrictReads (tools that look without changing) the
// store's errors (CustomPlayerPrefes.h, StoredValueError) reach the caller instead and nothing
// is written. Main thread only; the instance lives for the process.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigNumber.h"
#include "state/Datakey.h"
#include "state/LocalDataManager.h"
#include "ui/Singleton.h"

// Named only by the stored ad records' accessors: their callers include the model, the other
// files that include this header need not compile it.
struct KibanaMonetezationAdsModel;

class CommonDataHandler : public Singleton<CommonDataHandler> {
 public:
  // Creates the store: CommonConfigLoader::MissingConfigError when the build has no cipher key.
  CommonDataHandler() = default;

  // --- by key
  template <class T>
  StoredValue::ReadType<T> Get(Datakey key, const T& defaultValue) {
    return Recovering(key, defaultValue, [&] { return ReadStrict(key, defaultValue); });
  }
  template <class T>
  void Save(Datakey key, const T& value, bool forceSave) {
    localDataManager.SaveDataCommon<T>(key, value, forceSave);
  }
  // The decrypted text stored for the key; nullopt when nothing (or the empty text) is stored.
  // CipherError when the value does not decrypt. For tools that show the raw data.
  std::optional<std::string> StoredText(Datakey key) const;

  // While one lives, damaged values throw instead of being replaced by their default.
  class StrictReads {
   public:
    explicit StrictReads(CommonDataHandler& data) : data_(data), before_(data.strictReads_) {
      data.strictReads_ = true;
    }
    ~StrictReads() { data_.strictReads_ = before_; }
    StrictReads(const StrictReads&) = delete;
    StrictReads& operator=(const StrictReads&) = delete;

   private:
    CommonDataHandler& data_;
    bool before_;
  };

  // --- installation and start-up
  std::string InstallVersion();  // default: the running application's version
  void SetInstallVersion(std::string_view value);
  bool IsUpgradeUser();
  void SetIsUpgradeUser(bool value);
  bool HaveDistribute();
  void SetHaveDistribute(bool value);
  bool IsNewUser();
  void SetIsNewUser(bool value);
  bool IsMaleCharacter();  // default true
  void SetIsMaleCharacter(bool value);

  // --- balances and progress
  BigNumber Coin();
  void SetCoin(const BigNumber& value);
  BigNumber Strength();
  void SetStrength(const BigNumber& value);
  // Long read as int (see below); forced flush.
  int64_t Diamond();
  void SetDiamond(int64_t value);
  // JSON text of the trainer's saved model; empty for a new trainer.
  std::string TrainerData();
  void SetTrainerData(std::string_view value);
  // UTC seconds at which the player left. Long read as int; forced flush.
  int64_t OfflineStamp();
  void SetOfflineStamp(int64_t value);
  int64_t FirstLoginTime();
  void SetFirstLoginTime(int64_t value);
  // Seconds played in all; the game clock adds one per tick.
  int64_t UsingTime();
  void SetUsingTime(int64_t value);
  int32_t OpenAppCount();
  void SetOpenAppCount(int32_t value);

  // --- settings (music and sound default true)
  bool GameMusicState();
  void SetGameMusicState(bool value);
  bool GameSourceState();
  void SetGameSourceState(bool value);
  bool IsInitLanguage();
  void SetIsInitLanguage(bool value);

  // --- guide, videos and interstitial counters
  int32_t CurrentCompleteGuideIndex();
  void SetCurrentCompleteGuideIndex(int32_t value);
  int32_t PlayVideoCount();
  void SetPlayVideoCount(int32_t value);
  int32_t VideoViewClickCount();
  void SetVideoViewClickCount(int32_t value);
  // Long read as int.
  int64_t LastInterstitialAdPlayTime();
  void SetLastInterstitialAdPlayTime(int64_t value);
  int32_t ShopViewCloseCount();
  void SetShopViewCloseCount(int32_t value);
  int32_t AnswerViewCloseCount();
  void SetAnswerViewCloseCount(int32_t value);
  bool HavePayAction();
  void SetHavePayAction(bool value);

  // --- account and device (all empty by default)
  std::string UserId();
  void SetUserId(std::string_view value);
  std::string RId();
  void SetRId(std::string_view value);
  std::string SessinToken();
  void SetSessinToken(std::string_view value);
  std::string UserType();
  void SetUserType(std::string_view value);
  std::string UserAccessToken();
  void SetUserAccessToken(std::string_view value);
  std::string UserName();
  void SetUserName(std::string_view value);
  std::string UserEmailString();
  void SetUserEmailString(std::string_view value);
  std::string UserAvatar();
  void SetUserAvatar(std::string_view value);
  std::string UserLocation();
  void SetUserLocation(std::string_view value);
  std::string curCountryCode();
  void SetcurCountryCode(std::string_view value);
  std::string GoogleAdvertiseId();
  void SetGoogleAdvertiseId(std::string_view value);
  std::string UserAndroidId();
  void SetUserAndroidId(std::string_view value);

  // --- analytics (lists that do not parse read as empty)
  std::vector<std::string> UmengEventNameList();
  void SetUmengEventNameList(const std::vector<std::string>& value);
  std::vector<std::string> AdjustEventNameList();
  void SetAdjustEventNameList(const std::vector<std::string>& value);
  std::vector<KibanaMonetezationAdsModel> MonetezationAdsKibanaEvent();
  void SetMonetezationAdsKibanaEvent(const std::vector<KibanaMonetezationAdsModel>& value);

  LocalDataManager localDataManager;

 private:
  template <class T>
  StoredValue::ReadType<T> ReadStrict(Datakey key, const T& defaultValue);
  template <class T, class Read>
  StoredValue::ReadType<T> Recovering(Datakey key, const T& defaultValue, Read read);
  // Why the error means the stored value is damaged; empty for any other error.
  static std::string DamageCause(const std::exception& error);
  // The log line and, the first time in a run, the copy of the file.
  void ReportDamaged(Datakey key, const std::string& cause);

  bool strictReads_ = false;

  // A long read as int is written as 64-bit text and read back as a 32-bit integer. A stored
  // value beyond that range (only an edited or damaged save, or seconds past 2038) reads as the
  // nearest 32-bit value with a warning rather than failing every read of a balance or a stamp.
  int64_t GetLongReadAsInt(Datakey key);
  int64_t ReadLongAsIntStrict(Datakey key);
};

// --- templates

template <class T>
StoredValue::ReadType<T> CommonDataHandler::ReadStrict(Datakey key, const T& defaultValue) {
  using V = std::remove_cvref_t<T>;
  if constexpr (StoredValue::KindOf<V>() == StoredValue::Kind::Complex) {
    std::optional<std::string> text = StoredText(key);
    if (!text) return defaultValue;
    if (std::optional<V> parsed = StoreJson<V>::Read(*text)) return std::move(*parsed);
    throw StoredValueError("its JSON does not read as the value it holds");
  } else {
    return localDataManager.GetDataCommon<T>(key, defaultValue);
  }
}

template <class T, class Read>
StoredValue::ReadType<T> CommonDataHandler::Recovering(Datakey key, const T& defaultValue, Read read) {
  try {
    return read();
  } catch (const std::exception& error) {
    std::string cause = DamageCause(error);
    if (strictReads_ || cause.empty()) throw;
    Save(key, defaultValue, false);
    ReportDamaged(key, cause);
    return StoredValue::ReadType<T>(defaultValue);
  }
}

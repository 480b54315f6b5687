// The player data: every key's name, type, default and flush policy, the stored forms of big
// numbers and long-read-as-int values, and damaged values: read as their defaults, or under strict
// reads reaching the caller as the store says.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/KibanaMonetezationAdsModel.h"
#include "core/BigNumber.h"
#include "net/CipherError.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "state/CommonDataHandler.h"
#include "state/MD5Utils.h"
#include "support/BigAmounts.h"
#include "support/GameFixture.h"
#include "ui/ConvertUtil.h"

namespace {

using Strings = std::vector<std::string>;
using AdsRecords = std::vector<KibanaMonetezationAdsModel>;
using D = CommonDataHandler;

using testsupport::RawBig;

// Compares both members exactly, with no tolerance, so two spellings of the same amount at
// different units count as different. Being a plain function, it wins over the template below for
// BigNumber arguments.
bool Same(const BigNumber& a, const BigNumber& b) { return a.number == b.number && a.units == b.units; }
// Serves the other value types through their own ==. For the string lists and the record lists
// that means the same length, the same order and equal elements.
template <class T>
bool Same(const T& a, const T& b) {
  return a == b;
}

// Sets only some of the record's members. The table pairs this record with a default-constructed
// one, so the stored list has to keep a filled record and a blank one apart and in order.
KibanaMonetezationAdsModel SampleImpression() {
  KibanaMonetezationAdsModel record;
  record.uid = "u-1";
  record.platform = "Android";
  record.timezone = "5";
  record.category = "incentive";
  record.ad_local_place = "ShopFreeDiamond";
  record.ad_unit = "unit-7";
  record.ad_message = "impression";
  return record;
}

// One row of the key table: the name as the game spells it, the flush policy, and checks of
// the default and of a sample value through the key's own property.
struct KeyCase {
  Datakey key;
  // Spelled out by hand in the table instead of taken from DatakeyName(), so a misspelling there
  // shows up as a difference. It is a view: the text must outlive the row, as the table's literals
  // do.
  std::string_view name;
  // True when writing the key must put it in the file straight away, false when the write may wait
  // for a later save.
  bool forced;
  // The three callables look up the handler's instance when they are called, not when the row is
  // built, so one row can be used before and after the store is cleared or reloaded.
  std::function<bool()> readsDefault;
  std::function<void()> writeSample;
  std::function<bool()> readsSample;
};

// T is deduced from the getter, the default and the sample at once, so all three must have exactly
// the same type; that is why the rows say int64_t{0} and std::string() instead of 0 and "". Arg is
// deduced separately, which lets a setter take its value in another form, such as a reference or a
// view.
template <class T, class Arg>
KeyCase Case(Datakey key, std::string_view name, T (D::*get)(), void (D::*set)(Arg), T defaultValue, T sample,
             bool forced = false) {
  // The lambdas capture by value because they outlive this call: a reference to defaultValue or
  // sample would dangle as soon as the row is returned.
  return KeyCase{
      key,
      name,
      forced,
      [=] { return Same((D::Instance().*get)(), defaultValue); },
      [=] { (D::Instance().*set)(sample); },
      [=] { return Same((D::Instance().*get)(), sample); },
  };
}

// Rows must stand in the order of AllDatakeys(): one test compares the two index by index, and
// another picks a row by the numeric value of its key. Each sample has to differ from its default,
// or a setter that stored nothing would go unnoticed. A new key needs a row here, since the
// table's size is checked against kDatakeyCount.
std::vector<KeyCase> KeyTable() {
  constexpr bool kForced = true;
  // InstallVersion falls back to the running application's version, not to a fixed text, so its
  // expected default is fetched whenever the table is built.
  const std::string version = engine::Application::version();
  return {
      Case(Datakey::InstallVersion, "InstallVersion", &D::InstallVersion, &D::SetInstallVersion, version,
           std::string("0.9.1")),
      Case(Datakey::IsUpgradeUser, "IsUpgradeUser", &D::IsUpgradeUser, &D::SetIsUpgradeUser, false, true),
      Case(Datakey::HaveDistribute, "HaveDistribute", &D::HaveDistribute, &D::SetHaveDistribute, false, true),
      Case(Datakey::IsNewUser, "IsNewUser", &D::IsNewUser, &D::SetIsNewUser, false, true),
      Case(Datakey::IsMaleCharacter, "IsMaleCharacter", &D::IsMaleCharacter, &D::SetIsMaleCharacter, true, false),
      Case(Datakey::Coin, "Coin", &D::Coin, &D::SetCoin, BigNumber(), RawBig(12.5, 3)),
      Case(Datakey::Strength, "Strength", &D::Strength, &D::SetStrength, BigNumber(), RawBig(999.25, 1)),
      Case(Datakey::Diamond, "Diamond", &D::Diamond, &D::SetDiamond, int64_t{0}, int64_t{250}, kForced),
      Case(Datakey::TrainerData, "TrainerData", &D::TrainerData, &D::SetTrainerData, std::string(),
           std::string(R"({"TrainerLevel":3})")),
      Case(Datakey::OfflineStamp, "OfflineStamp", &D::OfflineStamp, &D::SetOfflineStamp, int64_t{0},
           int64_t{1767225600}, kForced),
      Case(Datakey::FirstLoginTime, "FirstLoginTime", &D::FirstLoginTime, &D::SetFirstLoginTime, int64_t{0},
           int64_t{1767225000}),
      Case(Datakey::UsingTime, "UsingTime", &D::UsingTime, &D::SetUsingTime, int64_t{0}, int64_t{86401}),
      Case(Datakey::OpenAppCount, "OpenAppCount", &D::OpenAppCount, &D::SetOpenAppCount, 0, 4),
      Case(Datakey::GameMusicState, "GameMusicState", &D::GameMusicState, &D::SetGameMusicState, true, false),
      Case(Datakey::GameSourceState, "GameSourceState", &D::GameSourceState, &D::SetGameSourceState, true, false),
      Case(Datakey::IsInitLanguage, "IsInitLanguage", &D::IsInitLanguage, &D::SetIsInitLanguage, false, true),
      Case(Datakey::CurrentCompleteGuideIndex, "CurrentCompleteGuideIndex", &D::CurrentCompleteGuideIndex,
           &D::SetCurrentCompleteGuideIndex, 0, 6),
      Case(Datakey::PlayVideoCount, "PlayVideoCount", &D::PlayVideoCount, &D::SetPlayVideoCount, 0, 10),
      Case(Datakey::VideoViewClickCount, "VideoViewClickCount", &D::VideoViewClickCount, &D::SetVideoViewClickCount, 0,
           2),
      Case(Datakey::LastInterstitialAdPlayTime, "LastInterstitialAdPlayTime", &D::LastInterstitialAdPlayTime,
           &D::SetLastInterstitialAdPlayTime, int64_t{0}, int64_t{1767225700}),
      Case(Datakey::ShopViewCloseCount, "ShopViewCloseCount", &D::ShopViewCloseCount, &D::SetShopViewCloseCount, 0, -1),
      Case(Datakey::AnswerViewCloseCount, "AnswerViewCloseCount", &D::AnswerViewCloseCount, &D::SetAnswerViewCloseCount,
           0, 3),
      Case(Datakey::HavePayAction, "HavePayAction", &D::HavePayAction, &D::SetHavePayAction, false, true),
      Case(Datakey::UserId, "UserId", &D::UserId, &D::SetUserId, std::string(), std::string("100234")),
      Case(Datakey::RId, "RId", &D::RId, &D::SetRId, std::string(), std::string("r-88")),
      Case(Datakey::SessinToken, "SessinToken", &D::SessinToken, &D::SetSessinToken, std::string(),
           std::string("tok.en/with=signs")),
      Case(Datakey::UserType, "UserType", &D::UserType, &D::SetUserType, std::string(), std::string("lady")),
      Case(Datakey::UserAccessToken, "UserAccessToken", &D::UserAccessToken, &D::SetUserAccessToken, std::string(),
           std::string("access")),
      Case(Datakey::UserName, "UserName", &D::UserName, &D::SetUserName, std::string(), std::string("Jürgen 山田")),
      Case(Datakey::UserEmailString, "UserEmailString", &D::UserEmailString, &D::SetUserEmailString, std::string(),
           std::string("a@b.example")),
      Case(Datakey::UserAvatar, "UserAvatar", &D::UserAvatar, &D::SetUserAvatar, std::string(),
           std::string("http://127.0.0.1/a.png")),
      Case(Datakey::UserLocation, "UserLocation", &D::UserLocation, &D::SetUserLocation, std::string(),
           std::string("DE")),
      Case(Datakey::curCountryCode, "curCountryCode", &D::curCountryCode, &D::SetcurCountryCode, std::string(),
           std::string("JP")),
      Case(Datakey::GoogleAdvertiseId, "GoogleAdvertiseId", &D::GoogleAdvertiseId, &D::SetGoogleAdvertiseId,
           std::string(), std::string("0b5ad3c1-7f5e-4e2a-9d8c-2f8e1c0a9b77")),
      Case(Datakey::UserAndroidId, "UserAndroidId", &D::UserAndroidId, &D::SetUserAndroidId, std::string(),
           std::string("9f86d081884c7d659a2feaa0c55ad015")),
      Case(Datakey::UmengEventNameList, "UmengEventNameList", &D::UmengEventNameList, &D::SetUmengEventNameList,
           Strings(), Strings{"Watch_Video_Totalactionplay", "Trainer_Levelactionman_1_1"}),
      Case(Datakey::AdjustEventNameList, "AdjustEventNameList", &D::AdjustEventNameList, &D::SetAdjustEventNameList,
           Strings(), Strings{"w0t4h6"}),
      Case(Datakey::MonetezationAdsKibanaEvent, "MonetezationAdsKibanaEvent", &D::MonetezationAdsKibanaEvent,
           &D::SetMonetezationAdsKibanaEvent, AdsRecords(),
           AdsRecords{SampleImpression(), KibanaMonetezationAdsModel()}),
  };
}

// Gives the tests access at three depths: data() for the typed properties, prefs() for the entries
// in memory under their digests, and OnDisk() for what has reached the file. StoreText() and
// StoreRaw() plant values beneath the typed setters, which could not produce them.
class CommonDataHandlerTest : public testsupport::GameTest {
 protected:
  CommonDataHandler& data() { return CommonDataHandler::Instance(); }
  engine::PlayerPrefs& prefs() { return engine().Prefs(); }

  // Reads the file itself and not prefs(), because an entry in memory says nothing about whether
  // it was flushed. No file counts as not stored; a file that is not valid JSON makes the parse
  // throw and fails the test.
  bool OnDisk(std::string_view name) {
    std::ifstream in(harness.dataDir.path() / "prefs.json");
    if (!in) return false;
    return nlohmann::json::parse(in).contains(MD5Utils::Md5Encript(name));
  }
  // A stored value as a damaged save could hold it: the text encrypted as the store would.
  void StoreText(Datakey key, std::string_view text) {
    // Saving below the typed setters lets a key hold text that does not fit its type, such as
    // "four" for a count, while the encryption and the digest stay those of a normal save.
    data().localDataManager.playPrefes.Save(DatakeyName(key), text);
  }
  // Bytes that are not a stored value at all.
  void StoreRaw(Datakey key, std::string_view raw) { prefs().SetString(MD5Utils::Md5Encript(DatakeyName(key)), raw); }
};

TEST_F(CommonDataHandlerTest, TheTableNamesEveryKeyLetterForLetter) {
  std::vector<KeyCase> table = KeyTable();
  // An ASSERT, so that a table of the wrong length ends the test before the loop indexes
  // AllDatakeys() by the table's positions.
  ASSERT_EQ(table.size(), kDatakeyCount);
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].key, AllDatakeys()[i]);
    EXPECT_EQ(DatakeyName(table[i].key), table[i].name);
  }
}

TEST_F(CommonDataHandlerTest, AFreshInstallationReadsEveryDefaultAndStoresNothing) {
  for (const KeyCase& row : KeyTable()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(row.readsDefault());
  }
  // Counts whatever is in the store, so a getter that saved its default while reading it would be
  // caught here, whichever key it belongs to.
  EXPECT_EQ(prefs().Count(), 0u) << "reading creates no entry";
}

TEST_F(CommonDataHandlerTest, EveryKeyKeepsItsValueUnderTheDigestOfItsName) {
  for (const KeyCase& row : KeyTable()) {
    SCOPED_TRACE(row.name);
    row.writeSample();
    // The digest is taken from the table's own spelling, which ties the stored entry to the
    // literal name and not to whatever DatakeyName() returns.
    EXPECT_TRUE(prefs().HasKey(MD5Utils::Md5Encript(row.name)));
  }
  // Read back only once everything is written: no key overwrites another.
  for (const KeyCase& row : KeyTable()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(row.readsSample());
  }
  // One entry per key and nothing besides: two names sharing an entry would make the count
  // smaller, a stray helper entry would make it larger.
  EXPECT_EQ(prefs().Count(), kDatakeyCount);
}

TEST_F(CommonDataHandlerTest, OnlyDiamondAndOfflineStampFlushToDiskAtOnce) {
  Step(5);  // game time inside the first 20-second window
  // The store and the file are emptied for each row, so a digest found on disk afterwards can only
  // have come from that row's own write. Without this, entries left by earlier rows could be
  // mistaken for a flush.
  for (const KeyCase& row : KeyTable()) {
    SCOPED_TRACE(row.name);
    prefs().DeleteAll();
    data().localDataManager.ForceSave();  // an empty file and a fresh window
    row.writeSample();
    // Checks both directions: a forced key must be in the file already, and any other key must not
    // be there yet.
    EXPECT_EQ(OnDisk(row.name), row.forced);
  }
}

TEST_F(CommonDataHandlerTest, AnEmptiedStringReadsAsItsDefault) {
  // A real version is stored first, so the next write replaces an existing value. The read then
  // shows that an empty text counts as no value, not merely that the key was never written.
  data().SetInstallVersion("1.0.0");
  data().SetInstallVersion("");
  EXPECT_EQ(data().InstallVersion(), engine::Application::version());
  // The entry still exists: had it been removed, the fallback "missing" would come back in place
  // of the empty text.
  EXPECT_EQ(prefs().GetString(MD5Utils::Md5Encript("InstallVersion"), "missing"), "") << "stored unencrypted";
}

TEST_F(CommonDataHandlerTest, ABigNumberIsStoredAsTheObjectOfItsMembers) {
  data().SetCoin(RawBig(1.5, 2));
  // StoredText() gives an optional with the readable text, not the encrypted form. If the key had
  // no value, value() would throw and fail the test.
  nlohmann::json stored = nlohmann::json::parse(data().StoredText(Datakey::Coin).value());
  // The third member is derived from the other two: 1.5 at 2 units is 1.5 × 1000 × 1000 = 1500000.
  // JSON comparison treats 2 and 2.0 as equal, so this line alone would not notice units written
  // as a floating-point number; the next check does.
  EXPECT_EQ(stored, (nlohmann::json{{"number", 1.5}, {"units", 2}, {"CurrentDoubleNumber", 1500000.0}}));
  EXPECT_TRUE(stored["units"].is_number_integer()) << "a whole count, not 2.0";
}

TEST_F(CommonDataHandlerTest, ABigNumberIsReadFromItsMembersAlone) {
  struct Row {
    const char* stored;
    double number;
    int32_t units;
  };
  // A rejected row loses the whole value, not just the bad member: {"number": null, "units": 1}
  // reads as 0 and 0, although its units are fine on their own. The limits of units are those of a
  // 32-bit integer: 2147483647 is accepted and 2147483648, one more, is rejected.
  const Row rows[] = {
      {R"({"number": 2.5, "units": 3, "CurrentDoubleNumber": 1})", 2.5, 3},  // the read-only member is ignored
      {R"({"units": 1})", 0, 1},                                             // a missing member keeps its zero
      {R"({"number": 7, "units": -2, "extra": [1]})", 7, -2},
      {R"({"number": 1, "units": 2147483647})", 1, 2147483647},
      // What the reader rejects reads as the default, a new zero.
      {R"([2.5, 3])", 0, 0},
      {R"({"number": "2.5"})", 0, 0},
      {R"({"number": null, "units": 1})", 0, 0},  // how an infinite mantissa is written
      {R"({"units": 1.5})", 0, 0},
      {R"({"units": 2147483648})", 0, 0},
      {R"({"number": 1,)", 0, 0},
      {"System.Object", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    StoreText(Datakey::Strength, row.stored);
    BigNumber read = data().Strength();
    EXPECT_EQ(read.number, row.number);
    EXPECT_EQ(read.units, row.units);
  }
}

TEST_F(CommonDataHandlerTest, LongsReadAsIntAreWrittenWideAndReadWithinThe32BitRange) {
  // Held as 64-bit values so that kMax + 1 and kMin - 5 in the rows are computed without
  // overflowing.
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  struct Row {
    int64_t (D::*get)();
    void (D::*set)(int64_t);
    Datakey key;
    int64_t written;
    int64_t read;
  };
  // Out-of-range values are clamped to the nearer limit and do not wrap: 2147483648 reads as
  // 2147483647, and five below the minimum reads as the minimum. The last two rows write equally
  // large values through keys that must return them unchanged.
  const Row rows[] = {
      {&D::Diamond, &D::SetDiamond, Datakey::Diamond, kMax, kMax},
      {&D::Diamond, &D::SetDiamond, Datakey::Diamond, kMax + 1, kMax},
      {&D::OfflineStamp, &D::SetOfflineStamp, Datakey::OfflineStamp, 4102444800, kMax},  // 2100-01-01
      {&D::LastInterstitialAdPlayTime, &D::SetLastInterstitialAdPlayTime, Datakey::LastInterstitialAdPlayTime, kMin - 5,
       kMin},
      // Plain longs keep all 64 bits.
      {&D::UsingTime, &D::SetUsingTime, Datakey::UsingTime, 4102444800, 4102444800},
      {&D::FirstLoginTime, &D::SetFirstLoginTime, Datakey::FirstLoginTime, kMin - 5, kMin - 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(DatakeyName(row.key));
    // Created anew for each row, so a warning found below belongs to this row's write and read and
    // not to an earlier one.
    engine::LogCapture log;
    (data().*row.set)(row.written);
    // The full number stays in the store even when the getter returns less, so the narrowing
    // happens on reading and not on writing.
    EXPECT_EQ(data().StoredText(row.key), std::to_string(row.written)) << "written as 64-bit text";
    EXPECT_EQ((data().*row.get)(), row.read);
    // A warning naming the key is expected exactly when the value was narrowed; a value that fits
    // must pass without one.
    EXPECT_EQ(log.Contains(DatakeyName(row.key), engine::LogLevel::Warning), row.read != row.written);
  }
  StoreText(Datakey::Diamond, "99999999999999999999");  // beyond 64 bits: not a number the game can hold
  {
    // Strict reading lasts as long as this object, and the inner braces end it before the last
    // check. The strict read has to come first: an ordinary read replaces the damage with the
    // default, which would leave nothing to throw.
    D::StrictReads strict(data());
    EXPECT_THROW(data().Diamond(), ConvertUtil::OverflowError);
  }
  EXPECT_EQ(data().Diamond(), 0) << "outside strict reads it is damage, read as the default";
}

TEST_F(CommonDataHandlerTest, UnderStrictReadsDamagedValuesReachTheCallerAsTheStoreSays) {
  // Stays in force to the end of the test. The error type tells which stage failed: CipherError
  // when the stored form cannot be opened, FormatError when the opened text is not a number,
  // StoredValueError when it is not the expected JSON.
  D::StrictReads strict(data());
  StoreRaw(Datakey::Diamond, "%%% not a stored value");
  EXPECT_THROW(data().Diamond(), CipherError);
  StoreRaw(Datakey::UmengEventNameList, "AAAAAAAAAAAAAAAAAAAAAA==");  // one block that does not open
  EXPECT_THROW(data().UmengEventNameList(), CipherError);
  StoreText(Datakey::OpenAppCount, "four");
  EXPECT_THROW(data().OpenAppCount(), ConvertUtil::FormatError);

  StoreText(Datakey::AdjustEventNameList, R"(["w0t4h6", )");
  EXPECT_THROW(data().AdjustEventNameList(), StoredValueError);
  // A boolean does not throw on an unexpected number, even under strict reads. This key defaults
  // to true, so getting false proves that the stored 2 was interpreted and not replaced by the
  // default.
  StoreText(Datakey::IsMaleCharacter, "2");
  EXPECT_FALSE(data().IsMaleCharacter()) << "only 1 is true";
}

TEST_F(CommonDataHandlerTest, JsonThatDoesNotReadGivesTheDefault) {
  // A damaged report queue is dropped rather than stopping the reports.
  StoreText(Datakey::AdjustEventNameList, R"(["w0t4h6", )");
  // The same cut-off list raises StoredValueError under strict reads; here the caller just gets an
  // empty list.
  EXPECT_EQ(data().AdjustEventNameList(), Strings());
  // Well-formed JSON whose uid is a number where the record holds text. One bad member costs the
  // whole list, not only its record.
  StoreText(Datakey::MonetezationAdsKibanaEvent, R"([{"uid": 5}])");
  EXPECT_EQ(data().MonetezationAdsKibanaEvent(), AdsRecords());
}

// --- damaged values inside a readable save

enum class Damage { NotBase64, DoesNotDecrypt, NotItsType };

// Labels the failing combination in the trace. The switch has no default, so a compiler can warn
// when a new kind of damage is added without a name.
std::string_view DamageName(Damage damage) {
  switch (damage) {
    case Damage::NotBase64: return "not Base64";
    case Damage::DoesNotDecrypt: return "does not decrypt";
    case Damage::NotItsType: return "not its type";
  }
  return "";
}

// Must list the keys whose table rows hold a std::string. The JSON lists are left out, although
// they too are stored as text. A string key missing here would be given "not [1] a value" as its
// damage, which is a perfectly good string, and the test would then wait in vain for the default.
bool IsTextKey(Datakey key) {
  switch (key) {
    case Datakey::InstallVersion:
    case Datakey::TrainerData:
    case Datakey::UserId:
    case Datakey::RId:
    case Datakey::SessinToken:
    case Datakey::UserType:
    case Datakey::UserAccessToken:
    case Datakey::UserName:
    case Datakey::UserEmailString:
    case Datakey::UserAvatar:
    case Datakey::UserLocation:
    case Datakey::curCountryCode:
    case Datakey::GoogleAdvertiseId:
    case Datakey::UserAndroidId: return true;
    default: return false;
  }
}

class DamagedValueTest : public CommonDataHandlerTest {
 protected:
  std::filesystem::path File() { return harness.dataDir.path() / "prefs.json"; }
  // Finds the copies by the start of their name alone. Directory order is unspecified, so callers
  // should rely only on the number of copies or on there being a single one.
  std::vector<std::filesystem::path> Copies() {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(harness.dataDir.path()))
      if (entry.path().filename().string().starts_with("prefs.json.damaged-")) copies.push_back(entry.path());
    return copies;
  }
  // Binary mode keeps line endings untouched, so two files compare byte for byte. A file that
  // cannot be opened gives an empty string.
  static std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Inside the class this method hides the enum of the same name, so the type has to be written as
  // "enum Damage", here and in the tests of this fixture. Damage::NotBase64 still works, because a
  // name before :: is not looked up among functions.
  void Damage(Datakey key, enum Damage damage) {
    // The first two kinds bypass encryption and fail while the value is being opened. The third is
    // encrypted properly and fails only when its content is interpreted. For text keys that takes
    // invalid UTF-8: 0xC3 starts a two-byte character but 0x28 cannot continue one, and 0xFF does
    // not occur in UTF-8 at all.
    switch (damage) {
      case Damage::NotBase64: StoreRaw(key, "%%% not a stored value"); break;
      case Damage::DoesNotDecrypt: StoreRaw(key, "AAAAAAAAAAAAAAAAAAAAAA=="); break;
      // Text keys take any UTF-8; every other kind fails on a word that is neither number nor JSON.
      case Damage::NotItsType: StoreText(key, IsTextKey(key) ? "caf\xC3\x28 \xFF" : "not [1] a value"); break;
    }
  }
  // A save as the disk holds it and the game has just read it: every sample, one key damaged.
  void LaunchWith(const KeyCase& damaged, enum Damage damage) {
    // Copies from an earlier round are removed first, so those found later belong to this launch.
    for (const std::filesystem::path& copy : Copies()) std::filesystem::remove(copy);
    for (const KeyCase& row : KeyTable()) row.writeSample();
    // Comes after the samples, since writing this key's sample would overwrite the damage. Saving
    // and then loading makes memory match the file, as at the start of a run.
    Damage(damaged.key, damage);
    data().localDataManager.ForceSave();
    prefs().Load();
  }
};

TEST_F(DamagedValueTest, EveryKeyDamagedEveryWayReadsItsDefaultAndKeepsTheRest) {
  for (const KeyCase& damaged : KeyTable()) {
    for (enum Damage damage : {Damage::NotBase64, Damage::DoesNotDecrypt, Damage::NotItsType}) {
      SCOPED_TRACE(std::string(damaged.name) + ", " + std::string(DamageName(damage)));
      LaunchWith(damaged, damage);
      // Taken before the first read of the damaged key, because that read already makes the copy
      // and replaces the value.
      const std::string asRead = Bytes(File());
      engine::LogCapture log;

      EXPECT_TRUE(damaged.readsDefault());
      EXPECT_TRUE(damaged.readsDefault()) << "a second read is clean";
      // Both errors come from the first read; the second read adds none. The ASSERT also guards
      // the access to the first record below.
      ASSERT_EQ(log.Count(engine::LogLevel::Error), 2) << "the damage and the copy";
      const std::string line = log.Records()[0].text;
      EXPECT_NE(line.find(damaged.name), std::string::npos) << line;
      // Looks for fragments of the planted values, so a log line that quoted a player's stored
      // data would fail.
      EXPECT_EQ(line.find("not [1]"), std::string::npos) << "the value is never logged: " << line;
      EXPECT_EQ(line.find("%%%"), std::string::npos) << line;
      for (const KeyCase& row : KeyTable())
        if (row.key != damaged.key) {
          EXPECT_TRUE(row.readsSample()) << row.name << " is kept";
        }

      std::vector<std::filesystem::path> copies = Copies();
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(Bytes(copies[0]), asRead) << "the file exactly as it was read";
      // The copy contains the whole save, access tokens included, so the permissions must match
      // exactly: a single bit for the group or for others fails the check.
      EXPECT_EQ(std::filesystem::status(copies[0]).permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

      // The default replaced the damage in the store: the next launch reads it cleanly.
      data().localDataManager.ForceSave();
      prefs().Load();
      log.Clear();
      // Without strict reads, leftover damage would quietly read as the default and look repaired;
      // now it would throw. The object ends with this round, so the next launch starts with
      // ordinary reads again.
      D::StrictReads strict(data());
      EXPECT_TRUE(damaged.readsDefault());
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
  }
}

TEST_F(DamagedValueTest, ARunKeepsOneCopyHoweverManyValuesAreDamaged) {
  // The first row is InstallVersion, which is damaged in the file itself. The other two keys are
  // damaged in memory after loading, so all three are discovered within the same run.
  LaunchWith(KeyTable()[0], Damage::NotBase64);
  StoreRaw(Datakey::Coin, "%%%");
  StoreRaw(Datakey::UserId, "AAAAAAAAAAAAAAAAAAAAAA==");
  EXPECT_EQ(data().InstallVersion(), engine::Application::version());
  EXPECT_TRUE(Same(data().Coin(), BigNumber()));
  EXPECT_EQ(data().UserId(), "");
  EXPECT_EQ(Copies().size(), 1u);
}

TEST_F(DamagedValueTest, StrictReadsWriteNothing) {
  // Uses the key's numeric value as an index, which works only while the table follows the order
  // of the keys.
  LaunchWith(KeyTable()[static_cast<size_t>(Datakey::OpenAppCount)], Damage::NotItsType);
  const std::string before = prefs().GetString(MD5Utils::Md5Encript("OpenAppCount"));
  D::StrictReads strict(data());
  EXPECT_THROW(data().OpenAppCount(), ConvertUtil::FormatError);
  // The damaged entry must still be there unchanged: a strict read reports the failure but neither
  // puts the default in its place nor, as the next line checks, makes a copy of the file.
  EXPECT_EQ(prefs().GetString(MD5Utils::Md5Encript("OpenAppCount")), before);
  EXPECT_TRUE(Copies().empty());
}

}  // namespace

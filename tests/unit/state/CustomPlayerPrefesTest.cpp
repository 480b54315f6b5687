/*
 * Checks an encrypted key-value store from the outside: what lands in the engine's prefs, when it
 * reaches the disk, and what a read returns or throws. A write hashes the key with MD5, turns the
 * value into text and puts that text into the prefs as Base64 of AES-CBC ciphertext, while an
 * emptied value is kept as a plain empty string. A read runs the other way, and its failures
 * differ by stage: ciphertext that does not open throws, as does text that is not the wanted
 * number, but JSON that does not fit gives the caller's default. The fixture's helpers go around
 * the store to plant or inspect raw entries, so both directions can be tested apart. Flush timing
 * follows game time, which the tests advance with Step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "config/CommonConfigLoader.h"
#include "net/AESUtils.h"
#include "net/CipherBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "state/CustomPlayerPrefes.h"
#include "state/MD5Utils.h"
#include "state/StoreJsonImpl.h"
#include "support/EngineFixture.h"
#include "ui/ConvertUtil.h"
#include "ui/Singleton.h"

namespace {

// A record of the kind the game stores as JSON (a trainer, a report).
struct TrainerRecord {
  std::string name;
  int32_t level = 0;
  double rate = 0;
  bool operator==(const TrainerRecord&) const = default;
};
// nlohmann::json finds this pair by argument-dependent lookup, so both functions must stay in the
// namespace of TrainerRecord. Its default object type sorts members by name, which is why the
// expected texts run level, name, rate and not in the order written here.
void to_json(nlohmann::json& json, const TrainerRecord& r) {
  json = {{"name", r.name}, {"level", r.level}, {"rate", r.rate}};
}
// at() throws on a missing member and get_to on one of the wrong kind. The store has to turn both
// into the caller's default, as JsonThatIsNotTheTypeReadsAsTheDefault expects.
void from_json(const nlohmann::json& json, TrainerRecord& r) {
  json.at("name").get_to(r.name);
  json.at("level").get_to(r.level);
  json.at("rate").get_to(r.rate);
}

}  // namespace

// An explicit instantiation has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed before these two lines and opened again after them. A new record type used
// with the store in this test needs its own line here, and one more if lists of it are stored.
template struct StoreJson<TrainerRecord>;
template struct StoreJson<std::vector<TrainerRecord>>;

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The UTF-8 byte order mark, three bytes. It counts towards the plaintext length, so the block
// arithmetic in the tests below includes it.
const std::string kBom = "\xEF\xBB\xBF";

// Two digits per byte, high half first: 0x3F gives "3f". Leading zeros are kept because openssl
// reads the key and IV as plain digit strings, 64 and 32 digits long here.
std::string Hex(CipherBackend::ByteView bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : bytes) hex += {kDigits[b >> 4], kDigits[b & 15]};
  return hex;
}

// Runs a command-line tool on the bytes of `input`; its standard output.
std::string RunTool(const std::string& command, const std::string& input, const testsupport::TempDir& dir) {
  // popen gives a pipe in one direction only, so the input goes through a file. The stream is a
  // temporary that closes at the end of this statement, which puts the bytes on disk before the
  // command starts.
  std::ofstream(dir.path() / "tool-in", std::ios::binary) << input;
  std::string line = command + " < '" + (dir.path() / "tool-in").string() + "' 2>/dev/null";
  std::string output;
  if (FILE* pipe = ::popen(line.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // A tool that exits with an error fails the test here, yet whatever it printed is still
    // returned. Its error output is discarded, so the command line is shown instead.
    EXPECT_EQ(::pclose(pipe), 0) << line;
  }
  return output;
}

bool HasTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null").c_str()) == 0; }

// Process-wide loaders start and end each test fresh.
struct FreshSingletons {
  // Clearing at both ends means neither a test that ran earlier nor one that runs later shares a
  // loader with this one.
  FreshSingletons() { SingletonRegistry::DestroyAll(); }
  ~FreshSingletons() { SingletonRegistry::DestroyAll(); }
};

// Members are built after the base class and in order of declaration: first the engine, then the
// cleared registry, then the store, which reads its configuration through those loaders.
// Destruction runs in reverse, so the store goes before the registry is cleared. Keep `fresh`
// ahead of `store`.
class CustomPlayerPrefesTest : public testsupport::EngineTest {
 protected:
  engine::PlayerPrefs& prefs() { return engine().Prefs(); }
  // The entry as the prefs hold it.
  std::string Raw(std::string_view key) { return prefs().GetString(MD5Utils::Md5Encript(key), "<missing>"); }
  // Writes the entry as given, without encryption, so a test can plant damaged ciphertext.
  void SetRaw(std::string_view key, std::string_view raw) { prefs().SetString(MD5Utils::Md5Encript(key), raw); }
  // The stored text of a key (decrypted); "<missing>" without an entry.
  std::string StoredText(std::string_view key) { return store.GetValue(key, "<missing>"); }
  // Sets the plaintext behind a key, whatever it is (also the empty text the store never writes).
  void SetPlain(std::string_view key, std::string_view plain) {
    // Even an empty plaintext becomes a full encrypted entry here. That differs from the empty raw
    // string the store writes for an emptied value, and the two read differently for numbers.
    SetRaw(key, AESUtils::EncrtyptToStr(plain, CipherBackend::AsBytes(CustomPlayerPrefes::sKEY()),
                                        CipherBackend::Base64Decode(CustomPlayerPrefes::sIV())));
  }
  // Whether the key's entry has reached prefs.json.
  bool OnDisk(std::string_view key) {
    fs::path file = harness.dataDir.path() / "prefs.json";
    // Before the first flush there may be no file at all, which counts as not on disk. The file is
    // parsed anew on each call, so the answer reflects the latest flush and not the prefs in
    // memory.
    if (!fs::exists(file)) return false;
    std::ifstream in(file);
    return nlohmann::json::parse(in).contains(MD5Utils::Md5Encript(key));
  }

  FreshSingletons fresh;
  CustomPlayerPrefes store;
};

// Uses md5sum and openssl as independent witnesses. A round trip through the store alone would
// still pass if hashing or encryption changed on both sides, and existing saves would then be
// unreadable.
TEST_F(CustomPlayerPrefesTest, AStoredValueOpensWithTheCommandLineToolBehindTheMark) {
  if (!HasTool("openssl") || !HasTool("md5sum")) GTEST_SKIP() << "no openssl or md5sum";
  const std::string text = "{\"CurrentDoubleNumber\":1250.0,\"number\":1.25,\"units\":1}";
  store.Save("Coin", text);

  // md5sum prints the digest, then spaces and a dash for standard input; the first 32 characters
  // are the digest.
  std::string digest = RunTool("md5sum", "Coin", harness.dataDir).substr(0, 32);
  ASSERT_TRUE(prefs().HasKey(digest)) << "no entry under md5sum(\"Coin\") = " << digest;
  EXPECT_EQ(store.MD5TheKey("Coin"), digest);

  std::string keyHex = Hex(CipherBackend::AsBytes(CustomPlayerPrefes::sKEY()));
  std::string ivHex = Hex(CipherBackend::Base64Decode(CustomPlayerPrefes::sIV()));
  // -K and -iv hand over the raw key and IV, so openssl derives nothing from a password and
  // expects no salt header. -A reads the Base64 as one line, the way the entry is stored.
  std::string opened = RunTool("openssl enc -d -aes-256-cbc -K " + keyHex + " -iv " + ivHex + " -base64 -A",
                               prefs().GetString(digest), harness.dataDir);
  EXPECT_EQ(opened, kBom + text);
}

// Checks the stored text as well as the value read back. Pass a fallback that differs from the
// value, or a read that wrongly falls back to the default would go unnoticed.
template <class T>
void ExpectStoredAs(CustomPlayerPrefes& store, const T& value, const T& fallback, const std::string& text) {
  store.ReadyToSave("Key", value);
  EXPECT_EQ(store.GetValue("Key", "<missing>"), text);
  EXPECT_EQ(store.ReadyToGetValue("Key", fallback), value) << text;
}

TEST_F(CustomPlayerPrefesTest, EachTypeIsStoredAsItsTextAndReadBack) {
  ExpectStoredAs(store, true, false, "1");
  ExpectStoredAs(store, false, true, "0");
  ExpectStoredAs<int32_t>(store, -42, 7, "-42");
  ExpectStoredAs<int32_t>(store, std::numeric_limits<int32_t>::min(), 0, "-2147483648");
  ExpectStoredAs<int64_t>(store, std::numeric_limits<int64_t>::max(), 0, "9223372036854775807");
  // This is -(2^53 + 1), which a double cannot hold. If the number passed through one on the way,
  // it would come back as -9007199254740992.
  ExpectStoredAs<int64_t>(store, -9007199254740993, 0, "-9007199254740993");
  // The text is the shortest one that reads back as the same float, not the digits of the float
  // widened to a double, which begin 0.10000000149.
  ExpectStoredAs(store, 0.1f, 1.0f, "0.1");
  ExpectStoredAs(store, 1e300, 0.0, "1e+300");
  ExpectStoredAs(store, -0.5, 0.0, "-0.5");
  ExpectStoredAs<std::string>(store, "金币 ×3 [1,2]", "", "金币 ×3 [1,2]");
  ExpectStoredAs(store, Strings{"a", "b\"c"}, Strings{}, "[\"a\",\"b\\\"c\"]");
  ExpectStoredAs(store, std::vector<int64_t>{}, std::vector<int64_t>{1}, "[]");
  ExpectStoredAs(store, TrainerRecord{"Max", 12, 0.5}, TrainerRecord{}, "{\"level\":12,\"name\":\"Max\",\"rate\":0.5}");
  ExpectStoredAs(store, std::vector<TrainerRecord>{{"a", 1, 1.5}, {"b", 2, 0}}, std::vector<TrainerRecord>{},
                 "[{\"level\":1,\"name\":\"a\",\"rate\":1.5},{\"level\":2,\"name\":\"b\",\"rate\":0.0}]");
  // A literal default reads back as a std::string.
  store.ReadyToSave("Key", "abc");
  EXPECT_EQ(store.ReadyToGetValue("Key", "default"), std::string("abc"));
}

// Six ways of storing nothing must end in the same raw empty entry. Since that entry is not
// ciphertext, a read has to notice it before decrypting, and then gives the default for numbers
// and lists as well as for strings.
TEST_F(CustomPlayerPrefesTest, AnEmptiedValueIsStoredPlainAndReadsAsTheDefault) {
  const std::function<void()> empties[] = {
      [&] { store.ReadyToSave("Name", std::string()); },
      [&] { store.ReadyToSave("Name", ""); },
      [&] { store.ReadyToSave("Name", nullptr); },
      [&] { store.ReadyToSave("Name", static_cast<const char*>(nullptr)); },
      [&] { store.ReadyToSave("Name", std::optional<Strings>()); },
      [&] { store.SaveEmpty("Name"); },
  };
  for (const auto& empty : empties) {
    // A value is stored first, so each way of emptying has to replace an existing entry and not
    // merely leave a missing one.
    store.ReadyToSave("Name", "Max");
    empty();
    EXPECT_EQ(Raw("Name"), "");
    EXPECT_EQ(store.ReadyToGetValue<std::string>("Name", "dflt"), "dflt");
    EXPECT_EQ(store.ReadyToGetValue<std::string>("Name", ""), "");
    EXPECT_EQ(store.ReadyToGetValue("Name", 5), 5);
    EXPECT_EQ(store.ReadyToGetValue("Name", Strings{"x"}), Strings{"x"});
  }
}

TEST_F(CustomPlayerPrefesTest, AKeyNeverWrittenReadsAsTheDefaultWithoutAnEntry) {
  EXPECT_EQ(store.ReadyToGetValue("Never", true), true);
  EXPECT_EQ(store.ReadyToGetValue("Never", false), false);
  EXPECT_EQ(store.ReadyToGetValue("Never", -3), -3);
  EXPECT_EQ(store.ReadyToGetValue("Never", int64_t{1} << 40), int64_t{1} << 40);
  EXPECT_EQ(store.ReadyToGetValue("Never", 2.5), 2.5);
  EXPECT_EQ(store.ReadyToGetValue<std::string>("Never", "dflt"), "dflt");
  EXPECT_EQ(store.ReadyToGetValue("Never", Strings{"x"}), Strings{"x"});
  EXPECT_EQ(store.ReadyToGetValue("Never", TrainerRecord{"d", 1, 2}), (TrainerRecord{"d", 1, 2}));
  EXPECT_EQ(store.ReadyToGetValue("Never", std::optional<int>()), std::nullopt);
  // None of the reads above may save its default. Otherwise a later change of a default would not
  // reach players who had only read the key.
  EXPECT_EQ(prefs().Count(), 0u);
}

// The text is parsed as an integer and compared with 1, not matched as a string. So "01" and " 1"
// are true, while "2" and "-1" are false although they are not zero.
TEST_F(CustomPlayerPrefesTest, ABoolIsTrueOnlyWhenItsTextIsTheNumberOne) {
  struct Case {
    const char* text;
    bool value;
  };
  const Case cases[] = {{"1", true},  {"01", true},  {" 1", true}, {"0", false},
                        {"2", false}, {"-1", false}, {"11", false}};
  for (const Case& c : cases) {
    SetPlain("Flag", c.text);
    // The default is the opposite of the expected value, so falling back to it cannot pass for a
    // correct read.
    EXPECT_EQ(store.ReadyToGetValue("Flag", !c.value), c.value) << c.text;
  }
}

// Numbers and bools do not fall back to the default when the text is unusable. Text of the wrong
// form gives a FormatError, and a well-formed integer beyond the type gives an OverflowError:
// 2147483648 is one more than int32_t holds, 9223372036854775808 one more than int64_t.
TEST_F(CustomPlayerPrefesTest, ATextThatIsNotTheExpectedNumberReachesTheCaller) {
  struct Case {
    const char* text;
    std::function<void(CustomPlayerPrefes&)> read;
    bool overflow;
  };
  const Case cases[] = {
      {"abc", [](CustomPlayerPrefes& s) { s.ReadyToGetValue("N", 0); }, false},
      {"", [](CustomPlayerPrefes& s) { s.ReadyToGetValue("N", 0); }, false},  // decrypts to nothing
      {"true", [](CustomPlayerPrefes& s) { s.ReadyToGetValue("N", false); }, false},
      {"[1]", [](CustomPlayerPrefes& s) { s.ReadyToGetValue("N", int64_t{0}); }, false},
      {"2147483648", [](CustomPlayerPrefes& s) { s.ReadyToGetValue("N", 0); }, true},
      {"9223372036854775808", [](CustomPlayerPrefes& s) { s.ReadyToGetValue("N", int64_t{0}); }, true},
      {"1e", [](CustomPlayerPrefes& s) { s.ReadyToGetValue("N", 0.0f); }, false},
      {"0x10", [](CustomPlayerPrefes& s) { s.ReadyToGetValue("N", 0.0); }, false},
  };
  for (const Case& c : cases) {
    SetPlain("N", c.text);
    if (c.overflow)
      EXPECT_THROW(c.read(store), ConvertUtil::OverflowError) << c.text;
    else
      EXPECT_THROW(c.read(store), ConvertUtil::FormatError) << c.text;
  }
  // The text that overflows an int reads normally as int64_t: the limit comes from the type of the
  // default passed, not from the entry.
  SetPlain("N", "2147483648");
  EXPECT_EQ(store.ReadyToGetValue("N", int64_t{0}), 2147483648);
}

// Values stored as JSON are forgiving where numbers are strict: broken syntax, trailing text, a
// wrong shape or an empty plaintext all give the default. Each text is read both as a list and as
// a record, and fits neither.
TEST_F(CustomPlayerPrefesTest, JsonThatIsNotTheTypeReadsAsTheDefault) {
  const char* texts[] = {
      "[1,2",
      "{\"a\":1}",
      "[\"a\"]",
      "null",
      "",
      "[1,2] trailing",
      "System.Collections.Generic.List`1[System.Int32]",  // what an old default text looked like
  };
  for (const char* text : texts) {
    SetPlain("List", text);
    EXPECT_EQ(store.ReadyToGetValue("List", std::vector<int32_t>{7}), std::vector<int32_t>{7}) << text;
    EXPECT_EQ(store.ReadyToGetValue("List", TrainerRecord{"d", 1, 2}), (TrainerRecord{"d", 1, 2})) << text;
  }
  // All members are present, but one has the wrong kind. The whole record falls back; the name
  // "Max" that did fit is not kept.
  SetPlain("List", "{\"name\":\"Max\",\"level\":\"twelve\",\"rate\":1}");
  EXPECT_EQ(store.ReadyToGetValue("List", TrainerRecord{"d", 1, 2}), (TrainerRecord{"d", 1, 2}));

  // Numbers an integer list cannot hold (found by fuzzing: a float of 3e46 was cast blindly).
  for (const char* text : {"[3.1679e46]", "[1.5]", "[2147483648]", "[-2147483649]", "[true]"}) {
    SetPlain("List", text);
    EXPECT_EQ(store.ReadyToGetValue("List", std::vector<int32_t>{7}), std::vector<int32_t>{7}) << text;
  }
  SetPlain("List", "[9223372036854775808]");
  EXPECT_EQ(store.ReadyToGetValue("List", std::vector<int64_t>{7}), std::vector<int64_t>{7});
  // Both ends of the int32_t range are accepted, so the range check must include its limits.
  SetPlain("List", "[-2147483648, 2147483647]");
  EXPECT_EQ(store.ReadyToGetValue("List", std::vector<int32_t>{7}), (std::vector<int32_t>{-2147483648, 2147483647}));
}

// The JSON types forgive bad text but not bad ciphertext. A CipherError has to come through for
// them too, or a wrong key would look like a fresh save and its defaults could then overwrite the
// real data.
TEST_F(CustomPlayerPrefesTest, AValueThatDoesNotOpenReachesTheCallerWhateverItsType) {
  std::string otherKey = AESUtils::AESEncrtyptToStr("[\"a\"]", std::string(32, 'k'), CustomPlayerPrefes::sIV());
  // 13 bytes and the three-byte mark fill one block of 16, so the padding takes up a second one.
  // Cut to 15 bytes, the data is no whole block; cut to 16, it ends in the letter e (0x65), which
  // is no valid padding length.
  std::string good = AESUtils::AESEncrtyptToStr("thirteen byte", CustomPlayerPrefes::sKEY(), CustomPlayerPrefes::sIV());
  const std::string raws[] = {
      "garbage!",
      otherKey,                                                                      // another build's key
      CipherBackend::Base64Encode(CipherBackend::Base64Decode(good)).substr(0, 20),  // 15 bytes
      CipherBackend::Base64Encode(CipherBackend::ByteView(CipherBackend::Base64Decode(good)).first(16)),
  };
  for (const std::string& raw : raws) {
    SetRaw("Damaged", raw);
    EXPECT_THROW(store.ReadyToGetValue("Damaged", Strings{}), CipherError) << raw;
    EXPECT_THROW(store.ReadyToGetValue("Damaged", 0), CipherError) << raw;
    EXPECT_THROW(store.ReadyToGetValue("Damaged", false), CipherError) << raw;
    EXPECT_THROW(store.ReadyToGetValue<std::string>("Damaged", ""), CipherError) << raw;
    EXPECT_THROW(store.ReadyToGetValue("Damaged", TrainerRecord{}), CipherError) << raw;
    EXPECT_THROW(store.ReadyToGetValue("Damaged", std::optional<int>()), CipherError) << raw;
  }
}

TEST_F(CustomPlayerPrefesTest, AnEditedValueReadsAsSomeTextButNeverBreaksTheReader) {
  // Without a MAC an edit of the first block turns it into noise and flips a byte of the second;
  // the padding in the last block survives, so the value opens, as something else.
  store.ReadyToSave("List", Strings{"alpha", "beta", "gamma", "delta"});
  CipherBackend::Bytes bytes = CipherBackend::Base64Decode(Raw("List"));
  // The list's JSON is 32 characters; with the mark that makes 35 bytes, padded to 48, or three
  // blocks. The test needs the third, since editing the block just before the padding would damage
  // the padding itself.
  ASSERT_EQ(bytes.size(), 48u);
  for (size_t at = 0; at < 16; ++at) {
    CipherBackend::Bytes edited = bytes;
    edited[at] ^= 0x5A;
    SetRaw("List", CipherBackend::Base64Encode(edited));
    // The garbled first block covers the mark and `["alpha","bet`. Without its opening bracket the
    // text is no list, so the default comes back.
    EXPECT_EQ(store.ReadyToGetValue("List", Strings{"default"}), Strings{"default"}) << at;
    // Either some text, always UTF-8, or the store's own error for a value that is not.
    try {
      std::string text = store.ReadyToGetValue<std::string>("List", "");
      // dump() throws on a string that is not valid UTF-8, which makes it a handy validity check.
      EXPECT_NO_THROW((void)nlohmann::json(text).dump()) << "not UTF-8 after an edit at " << at;
    } catch (const StoredValueError&) {
    }
    EXPECT_ANY_THROW(store.ReadyToGetValue("List", 0)) << at;
  }
}

// A flush writes the whole prefs, so one that is due also carries the entries held back since the
// last. The limit is strict: at 41 s, 41 - 21 = 20 is not enough, while at 41.5 s the difference
// of 20.5 is. SaveEmpty takes part in the same timing as ReadyToSave.
TEST_F(CustomPlayerPrefesTest, UnforcedWritesReachTheDiskAtMostOncePerTwentySecondsOfGameTime) {
  store.ReadyToSave("A", 1);  // at 0 s: the first window has not passed
  EXPECT_FALSE(OnDisk("A"));
  Step(21);
  store.ReadyToSave("B", 2);  // 21 s: flush
  EXPECT_TRUE(OnDisk("A"));
  EXPECT_TRUE(OnDisk("B"));
  EXPECT_FLOAT_EQ(store.lastSaveTime, 21);
  Step(5);
  store.ReadyToSave("C", 3);  // 26 s
  Step(5);
  store.ReadyToSave("D", 4);  // 31 s
  EXPECT_FALSE(OnDisk("C"));
  EXPECT_FALSE(OnDisk("D"));
  Step(10);
  store.ReadyToSave("E", 5);  // 41 s: exactly 20 s since the flush is not more than 20
  EXPECT_FALSE(OnDisk("E"));
  Step(0.5);
  store.SaveEmpty("F");  // 41.5 s
  EXPECT_TRUE(OnDisk("C"));
  EXPECT_TRUE(OnDisk("F"));
  EXPECT_FLOAT_EQ(store.lastSaveTime, 41.5f);
}

TEST_F(CustomPlayerPrefesTest, AForcedFlushWritesAtOnceAndRestartsTheWindow) {
  Step(21);
  store.ReadyToSave("A", 1);  // flushed at 21 s
  Step(1);
  store.ReadyToSave("B", 2);
  store.SaveToDisk(true);  // 22 s
  EXPECT_TRUE(OnDisk("B"));
  EXPECT_FLOAT_EQ(store.lastSaveTime, 22);
  Step(19.5);
  store.ReadyToSave("C", 3);  // 41.5 s: more than 20 s after the first flush, not after the forced one
  EXPECT_FALSE(OnDisk("C"));
  Step(1);
  store.ReadyToSave("D", 4);  // 42.5 s
  EXPECT_TRUE(OnDisk("C"));
}

TEST_F(CustomPlayerPrefesTest, OnlyBoolsAndTypesWithoutATextFormAreComplex) {
  EXPECT_FALSE(CustomPlayerPrefes::IsComplexObject(int32_t{1}));
  EXPECT_FALSE(CustomPlayerPrefes::IsComplexObject(int64_t{1}));
  EXPECT_FALSE(CustomPlayerPrefes::IsComplexObject(1.0f));
  EXPECT_FALSE(CustomPlayerPrefes::IsComplexObject(1.0));
  EXPECT_FALSE(CustomPlayerPrefes::IsComplexObject(std::string("s")));
  EXPECT_FALSE(CustomPlayerPrefes::IsComplexObject("s"));
  EXPECT_TRUE(CustomPlayerPrefes::IsComplexObject(true));  // tested before, never JSON
  EXPECT_TRUE(CustomPlayerPrefes::IsComplexObject(Strings{}));
  EXPECT_TRUE(CustomPlayerPrefes::IsComplexObject(TrainerRecord{}));
  // Only the signed integers above have a text form of their own; an unsigned one counts as
  // complex.
  EXPECT_TRUE(CustomPlayerPrefes::IsComplexObject(uint32_t{1}));
}

TEST(CustomPlayerPrefesConfigTest, ABuildWithoutItsCommonRecordFailsByName) {
  // Has to come before the harness: a loader left from an earlier test could still hold its
  // records, and the constructor below would then not throw.
  FreshSingletons fresh;
  testsupport::TempDir emptyAssets;
  engine::EngineSettings settings;
  settings.app.assetsPath = emptyAssets.path();
  testsupport::EngineHarness harness(std::move(settings));
  engine::LogCapture log;
  EXPECT_THROW(CustomPlayerPrefes(), CommonConfigLoader::MissingConfigError);
  EXPECT_TRUE(log.Contains("请检查Common相关的配置信息"));
}

// AES-256 takes a 32-byte key, and the key's characters serve directly as those bytes. The IV is
// Base64: 24 characters with two of padding decode to 16 bytes, one AES block.
TEST(CustomPlayerPrefesConfigTest, TheBuildKeyIsThirtyTwoCharactersAndTheIVSixteenBytes) {
  FreshSingletons fresh;
  testsupport::EngineHarness harness;
  EXPECT_EQ(CustomPlayerPrefes::sKEY().size(), 32u);
  EXPECT_EQ(CustomPlayerPrefes::sIV().size(), 24u);
  EXPECT_EQ(CipherBackend::Base64Decode(CustomPlayerPrefes::sIV()).size(), 16u);
}

}  // namespace

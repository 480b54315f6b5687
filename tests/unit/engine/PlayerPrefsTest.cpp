/*
 * Checks that PlayerPrefs carries string values through a JSON file on disk without losing them,
 * including when a save or load goes wrong. Tests run in a temporary folder, change values in
 * memory, call Save or Load, then read the file back through a second PlayerPrefs or as raw bytes.
 * FaultyFileSystem stands between the prefs and the disk, counting steps and failing a chosen one
 * once, so a fault must be armed just before the call it is meant to hit. LogCapture shows what
 * was reported. Two parameterised suites repeat one scenario over the steps of a save and over
 * kinds of damaged content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/FileSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/FaultyFileSystem.h"

// Test listings show a step by its name.
namespace engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in FileStep's own
// namespace, not in the unnamed one below.
void PrintTo(FileStep step, std::ostream* out) { *out << FileStepName(step); }
}  // namespace engine

namespace {

namespace fs = std::filesystem;
using engine::FileStep;
using engine::LogLevel;
using engine::PlayerPrefs;
using testsupport::FaultyFileSystem;

// A file that is missing or cannot be opened reads as an empty string, so tests that care about
// existence check it separately.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// caller's next line. An existing file is truncated first.
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// File names in the folder, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // directory_iterator promises no order; sorting lets callers compare whole lists and rely on
  // front() and back().
  std::sort(names.begin(), names.end());
  return names;
}

// Reads the file twice, independently: PlayerPrefs supplies the values and a plain JSON parse
// supplies the keys. A key that Load dropped shows up as "<missing>", and the count check catches
// a key that only PlayerPrefs has. If the file is missing or is not JSON, the parse throws and the
// calling test fails.
std::map<std::string, std::string> Reloaded(const fs::path& file) {
  PlayerPrefs prefs(file);
  prefs.Load();
  std::map<std::string, std::string> values;
  nlohmann::json doc = nlohmann::json::parse(ReadBytes(file));
  for (auto it = doc.begin(); it != doc.end(); ++it) values[it.key()] = prefs.GetString(it.key(), "<missing>");
  EXPECT_EQ(values.size(), prefs.Count());
  return values;
}

// dir must stay declared before file, whose initialiser calls dir.path(). GoogleTest builds a new
// fixture for each test, so no files or log records carry over.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  fs::path file = dir.path() / "prefs.json";
  engine::LogCapture log;
};

TEST_F(PlayerPrefsTest, EveryUtf8StringComesBackExactlyAfterSaveAndLoad) {
  // The strings with a NUL inside need their explicit lengths, 10 and 3; built from the bare
  // literals they would end at "nul" and "a".
  const std::map<std::string, std::string> values = {
      {"", "empty key"},
      {"empty value", ""},
      {"quote \" and backslash \\", "{\"looks\": [\"like json\"]}"},
      {"controls", "line\nbreak\ttab\r\x01\x1f"},
      {std::string("nul\0inside", 10), std::string("a\0b", 3)},
      {"名前", "トレーナー💪"},
      {"long", std::string(20000, 'z')},
  };
  PlayerPrefs prefs(file);
  for (const auto& [key, value] : values) prefs.SetString(key, value);
  ASSERT_TRUE(prefs.Save());

  EXPECT_EQ(Reloaded(file), values);
  // Also shows that a good save leaves no temporary file beside the real one.
  EXPECT_THAT(Entries(dir.path()), testing::ElementsAre("prefs.json"));
  EXPECT_EQ(log.Records().size(), 0u);
}

TEST_F(PlayerPrefsTest, SaveCreatesTheMissingDataFolder) {
  // Two folder levels are missing here, so creating just the direct parent would not be enough.
  const fs::path nested = dir.path() / "idle-trainer" / "data" / "prefs.json";
  PlayerPrefs prefs(nested);
  prefs.SetString("coins", "10");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Reloaded(nested), (std::map<std::string, std::string>{{"coins", "10"}}));
}

TEST_F(PlayerPrefsTest, DeletedKeysStayDeletedOnDisk) {
  PlayerPrefs prefs(file);
  prefs.SetString("a", "1");
  prefs.SetString("b", "2");
  prefs.SetString("c", "3");
  prefs.DeleteKey("b");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Reloaded(file), (std::map<std::string, std::string>{{"a", "1"}, {"c", "3"}}));
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_EQ(prefs.GetString("b", "fallback"), "fallback");

  prefs.DeleteAll();
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(prefs.Count(), 0u);
  // An emptied store is written as an empty JSON object; the file is neither removed nor left with
  // zero bytes, which a load would treat as damaged.
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(file)), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, LoadReplacesWhatIsInMemoryAndAMissingFileReadsAsEmpty) {
  PlayerPrefs prefs(file);
  prefs.SetString("unsaved", "x");
  prefs.Load();
  EXPECT_EQ(prefs.Count(), 0u);
  // Loading must not create the file as a side effect.
  EXPECT_FALSE(fs::exists(file));

  PlayerPrefs writer(file);
  writer.SetString("saved", "y");
  ASSERT_TRUE(writer.Save());
  prefs.Load();
  EXPECT_FALSE(prefs.HasKey("unsaved"));
  EXPECT_EQ(prefs.GetString("saved"), "y");
  // A missing file is the normal first start, so it must not be logged as an error.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayerPrefsTest, SaveTouchesTheDiskOnlyWhenSomethingChangedOrTheFileIsGone) {
  // No fault is armed here: the object serves as a counter, and one Open stands for one save that
  // reached the disk.
  FaultyFileSystem counting;
  PlayerPrefs prefs(file, counting);
  prefs.SetString("a", "1");
  ASSERT_TRUE(prefs.Save());
  ASSERT_EQ(counting.Calls(FileStep::Open), 1);

  // Neither call alters the stored values, so Save reports success without opening a file and the
  // count stays at 1.
  prefs.SetString("a", "1");  // same value
  prefs.DeleteKey("never set");
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(counting.Calls(FileStep::Open), 1);

  // Nothing changed in memory, yet Save has to notice that the file is gone and write it again.
  fs::remove(file);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(counting.Calls(FileStep::Open), 2);

  prefs.DeleteAll();
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(counting.Calls(FileStep::Open), 3);
  EXPECT_EQ(Reloaded(file).size(), 0u);
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsStoredWithReplacementCharactersAndLogged) {
  PlayerPrefs prefs(file);
  prefs.SetString("raw", "ok\xff\xfe!");
  EXPECT_TRUE(log.Contains("\"raw\" is not valid UTF-8"));
  // Each bad byte becomes its own U+FFFD, the bytes EF BF BD: \xff and \xfe give two of them
  // between "ok" and "!". The replacement happens in SetString, before any save, so memory and
  // disk agree.
  EXPECT_EQ(prefs.GetString("raw"), "ok\xEF\xBF\xBD\xEF\xBF\xBD!");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Reloaded(file).at("raw"), prefs.GetString("raw"));
}

// --- a save that fails at one step

const FileStep kSaveSteps[] = {FileStep::Open,  FileStep::Write,  FileStep::Flush,
                               FileStep::Close, FileStep::Rename, FileStep::FlushFolder};

// Takes only WithParamInterface, since PlayerPrefsTest already brings in testing::Test and
// TestWithParam would add it a second time.
class PlayerPrefsFaultTest : public PlayerPrefsTest, public testing::WithParamInterface<std::tuple<FileStep, int>> {};

TEST_P(PlayerPrefsFaultTest, FailedSaveLeavesOneWholeFileAndTheNextSaveWritesTheNewValues) {
  const auto [step, error] = GetParam();
  FaultyFileSystem faulty;
  PlayerPrefs prefs(file, faulty);
  prefs.SetString("coins", "100");
  prefs.SetString("name", "old");
  ASSERT_TRUE(prefs.Save());
  const std::string oldBytes = ReadBytes(file);

  // Larger than the old file, so that a torn or partial write could not pass for either.
  prefs.SetString("coins", "250");
  prefs.SetString("history", std::string(5000, 'h'));
  // Armed after the first save, so that one succeeds and leaves an old file to protect.
  faulty.FailOnce(step, error);
  // Drops earlier records so that the count of one error below covers the failed save alone.
  log.Clear();
  EXPECT_FALSE(prefs.Save());
  // Without this, a step that Save never reached could go unnoticed.
  ASSERT_TRUE(faulty.Fired());

  const std::string afterFailure = ReadBytes(file);
  EXPECT_THAT(Entries(dir.path()), testing::ElementsAre("prefs.json")) << "the temporary file is left behind";
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(std::string(engine::FileStepName(step)))) << "the step is not named";
  EXPECT_TRUE(log.Contains(file.string())) << "the path is not named";
  EXPECT_TRUE(log.Contains(std::strerror(error))) << "the system error is not named";
  // A failed save must not roll memory back, or the retry would have nothing new to write.
  EXPECT_EQ(prefs.GetString("coins"), "250");

  ASSERT_TRUE(prefs.Save());
  // The three are the first save, the failed one and the retry. A failing Open is counted too, so
  // the number holds for each step. After a failed FlushFolder the new bytes are already in place,
  // yet the retry still has to write them again.
  EXPECT_EQ(faulty.Calls(FileStep::Open), 3) << "the failed save's values were not written again";
  const std::string newBytes = ReadBytes(file);
  EXPECT_NE(newBytes, oldBytes);
  // The folder flush comes after the rename: by then the new file is already whole in place.
  EXPECT_EQ(afterFailure, step == FileStep::FlushFolder ? newBytes : oldBytes);
  EXPECT_EQ(Reloaded(file), (std::map<std::string, std::string>{
                                {"coins", "250"}, {"history", std::string(5000, 'h')}, {"name", "old"}}));
}

INSTANTIATE_TEST_SUITE_P(EveryStepAndError, PlayerPrefsFaultTest,
                         testing::Combine(testing::ValuesIn(kSaveSteps), testing::Values(EIO, ENOSPC)),
                         [](const auto& info) {
                           std::string name(engine::FileStepName(std::get<0>(info.param)));
                           // GoogleTest allows only letters, digits and underscores in
                           // parameterised test names, so the spaces in a step's name must go.
                           std::erase(name, ' ');
                           return name + (std::get<1>(info.param) == EIO ? "_EIO" : "_ENOSPC");
                         });

// --- damaged files

struct DamagedCase {
  // Also becomes the end of the test's name, so it may hold only letters, digits and underscores,
  // and must differ between cases.
  const char* name;
  // A std::string, not a C string, because the zero-filled case is 4096 NUL bytes that a C string
  // would lose.
  std::string bytes;
};
// Test listings show the case's name rather than its raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class PlayerPrefsDamagedTest : public PlayerPrefsTest, public testing::WithParamInterface<DamagedCase> {
 protected:
  // The one file moved aside beside prefs.json, or empty.
  fs::path Aside() const {
    // Returns the first match in an unspecified order, so it suits only tests that expect a single
    // moved file; the caller checks the number of entries.
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string().starts_with("prefs.json.damaged-")) return entry.path();
    return {};
  }
};

TEST_P(PlayerPrefsDamagedTest, IsMovedAsideWithItsBytesLoggedAndThePrefsStartEmpty) {
  WriteBytes(file, GetParam().bytes);
  PlayerPrefs prefs(file);
  // Set beforehand to show that Load clears memory even when the file gives it nothing to put
  // there.
  prefs.SetString("before load", "x");
  prefs.Load();

  EXPECT_EQ(prefs.Count(), 0u);
  EXPECT_FALSE(fs::exists(file));
  const fs::path aside = Aside();
  ASSERT_FALSE(aside.empty()) << "nothing was moved aside";
  // One entry means the damaged file was renamed, not copied, and nothing else was left behind.
  EXPECT_EQ(Entries(dir.path()).size(), 1u);
  EXPECT_EQ(ReadBytes(aside), GetParam().bytes);
  // Stops the test here if nothing was logged, before front() is called on an empty list.
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  const std::string line = log.Records().front().text;
  // The quotes matter: the moved file's path begins with the original path, so without the closing
  // quote that longer path alone would satisfy this check.
  EXPECT_THAT(line, testing::HasSubstr("\"" + file.string() + "\""));
  EXPECT_THAT(line, testing::HasSubstr(aside.string()));

  prefs.SetString("fresh", "start");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Reloaded(file), (std::map<std::string, std::string>{{"fresh", "start"}}));
  EXPECT_EQ(ReadBytes(aside), GetParam().bytes);
}

// Not all of these are broken JSON. The array, the number value and the nested object parse well
// but have the wrong shape: only an object whose values are strings is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPrefsDamagedTest,
    testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"TruncatedJson", R"({"coins":"100","na)"},
                    DamagedCase{"ZeroFilled", std::string(4096, '\0')}, DamagedCase{"AllSpaces", std::string(300, ' ')},
                    DamagedCase{"JsonArray", R"(["coins","100"])"}, DamagedCase{"NumberValue", R"({"coins":100})"},
                    DamagedCase{"NestedObject", R"({"coins":{"v":"1"}})"},
                    DamagedCase{"InvalidUtf8", "{\"coins\":\"\xff\xff\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, DamagedFilesInTheSameSecondAreKeptSideBySide) {
  const std::vector<std::string> damaged = {"first", "second", "third"};
  for (const std::string& bytes : damaged) {
    // The previous round moved prefs.json away, so each round puts a new damaged file in its
    // place. If two rounds chose the same target name, one would replace the other and fewer than
    // three contents would be found below.
    WriteBytes(file, bytes);
    PlayerPrefs(file).Load();
  }
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(dir.path())) kept.push_back(ReadBytes(entry.path()));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(PlayerPrefsTest, FileTheSystemCannotReadIsMovedAsideToo) {
  // The content is valid; only reading it fails, and the bytes must survive the move unchanged.
  WriteBytes(file, R"({"coins":"100"})");
  FaultyFileSystem faulty;
  faulty.FailOnce(FileStep::Read, EIO);
  PlayerPrefs prefs(file, faulty);
  prefs.Load();
  EXPECT_EQ(prefs.Count(), 0u);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(log.Contains(std::strerror(EIO)));
  ASSERT_EQ(Entries(dir.path()).size(), 1u);
  EXPECT_EQ(ReadBytes(dir.path() / Entries(dir.path()).front()), R"({"coins":"100"})");
}

TEST_F(PlayerPrefsTest, DamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
  WriteBytes(file, "garbage");
  FaultyFileSystem faulty;
  PlayerPrefs prefs(file, faulty);
  // Each FailOnce spoils a single call, so the move has to be armed again below for the save to
  // meet the same obstacle.
  faulty.FailOnce(FileStep::MoveAside, EIO);
  prefs.Load();
  EXPECT_EQ(prefs.Count(), 0u);
  EXPECT_TRUE(log.Contains("nor moved aside"));
  EXPECT_EQ(ReadBytes(file), "garbage");

  prefs.SetString("coins", "5");
  // Save first tries again to move the damaged file away. While that fails it returns false and
  // leaves "garbage" in place rather than replacing the only copy.
  faulty.FailOnce(FileStep::MoveAside, ENOSPC);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(ReadBytes(file), "garbage");

  // With no fault left, the same call moves the old file aside and then writes the new one, which
  // leaves two files.
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Reloaded(file), (std::map<std::string, std::string>{{"coins", "5"}}));
  std::vector<std::string> names = Entries(dir.path());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(ReadBytes(dir.path() / names.back()), "garbage");  // prefs.json.damaged-… sorts after
}

TEST_F(PlayerPrefsTest, DamagedFileRemovedByHandNoLongerHoldsBackTheSave) {
  WriteBytes(file, "garbage");
  FaultyFileSystem faulty;
  PlayerPrefs prefs(file, faulty);
  faulty.FailOnce(FileStep::MoveAside, EIO);
  prefs.Load();
  // With the damaged file gone there is nothing left to preserve, so the save goes ahead even
  // though the move never succeeded.
  fs::remove(file);
  prefs.SetString("coins", "5");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Reloaded(file), (std::map<std::string, std::string>{{"coins", "5"}}));
}

// --- looking without changing, and the copy a damaged value keeps

TEST_F(PlayerPrefsTest, AReadOnlyLoadSaysWhyAndLeavesTheDamagedFileWhereItIs) {
  WriteBytes(file, R"({"coins":"10","na)");
  PlayerPrefs prefs(file);
  std::optional<std::string> why = prefs.LoadReadOnly();
  ASSERT_TRUE(why.has_value());
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
  // A changed value would normally make Save write, so the refusal below comes from the read-only
  // load and not from having nothing to do.
  prefs.SetString("coins", "11");
  EXPECT_FALSE(prefs.Save()) << "a look-only load never writes";
  EXPECT_TRUE(prefs.KeepDamagedCopy().empty());
  EXPECT_EQ(ReadBytes(file), R"({"coins":"10","na)");
}

TEST_F(PlayerPrefsTest, ADamagedValueKeepsOneOwnerOnlyCopyOfTheFileAsItWasRead) {
  const std::string asRead = R"({"coins":"%%% damaged","name":"Mia"})";
  WriteBytes(file, asRead);
  PlayerPrefs prefs(file);
  prefs.Load();
  prefs.SetString("coins", "0");  // the game mends the value before it asks for the copy
  ASSERT_TRUE(prefs.Save());

  // Save has already replaced prefs.json with the mended value, so the copy can only come from
  // what Load kept of the original bytes.
  const fs::path copy = prefs.KeepDamagedCopy();
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(ReadBytes(copy), asRead) << "as it was read, not as it is now";
  EXPECT_EQ(fs::status(copy).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(prefs.KeepDamagedCopy().empty()) << "once";
  EXPECT_EQ(Entries(dir.path()).size(), 2u);
}

TEST_F(PlayerPrefsTest, ACopyThatCannotBeWrittenIsLoggedAndNotRetried) {
  WriteBytes(file, R"({"coins":"1"})");
  FaultyFileSystem faulty;
  PlayerPrefs prefs(file, faulty);
  prefs.Load();
  // Armed after Load, so the fault hits the opening of the copy.
  faulty.FailOnce(FileStep::Open, ENOSPC);
  EXPECT_TRUE(prefs.KeepDamagedCopy().empty());
  EXPECT_TRUE(log.Contains("no copy of"));
  // The fault is used up by now and a second attempt could succeed; the empty result shows that
  // none is made.
  EXPECT_TRUE(prefs.KeepDamagedCopy().empty());
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
  // A failed copy is reported through LastSaveFailure as well, although Save was never called.
  ASSERT_TRUE(prefs.LastSaveFailure().has_value());
  EXPECT_EQ(prefs.LastSaveFailure()->Error(), std::errc::no_space_on_device);
}

TEST_F(PlayerPrefsTest, FoldersASaveCreatesAreOwnerOnlyAndAnExistingOneKeepsItsMode) {
  fs::create_directories(dir.path() / "kept");
  // Mode 0750, set explicitly because the mode of a newly created folder depends on the process's
  // umask. It differs from the 0700 expected of new folders, so a save that tightened the existing
  // folder would be noticed.
  fs::permissions(dir.path() / "kept", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  PlayerPrefs prefs(dir.path() / "kept" / "new" / "deeper" / "prefs.json");
  prefs.SetString("coins", "1");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(fs::status(dir.path() / "kept").permissions(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  for (const char* made : {"kept/new", "kept/new/deeper"})
    EXPECT_EQ(fs::status(dir.path() / made).permissions(), fs::perms::owner_all) << made;
  EXPECT_EQ(fs::status(prefs.FilePath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

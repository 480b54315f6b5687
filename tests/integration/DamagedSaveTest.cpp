// The real idle-trainer program on a save with one damaged value, a damaged file, or a broken
// installation: the game still reaches its main window, keeps a copy of the file as it was and
// mends the value to its default; --dump-save shows damage without changing a byte; the files of
// the player are the owner's only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "net/AESUtils.h"
#include "platform/engine/Application.h"
#include "state/MD5Utils.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Outcome;
using testsupport::RunGame;

// Reads the file whole and in binary, so two copies compare exactly. A file that cannot be opened
// gives an empty string, not an error; SetStored and Encrypted would then fail in the JSON parser
// instead of here.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every entry of the folder with its bytes: what "left byte for byte as it was" compares.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  // Keyed by file name, so comparing two snapshots also notices a file that was added, removed or
  // renamed. Modes and time stamps are not part of it, and the iterator does not descend into
  // subfolders.
  std::map<std::string, std::string> all;
  for (const auto& entry : fs::directory_iterator(folder)) all[entry.path().filename().string()] = Bytes(entry.path());
  return all;
}

int Mode(const fs::path& path) {
  // Zero-initialised because the result of stat is not checked: a missing path then yields mode 0,
  // which equals none of the modes the tests expect.
  struct stat info {};
  ::stat(path.c_str(), &info);
  // Drops the file type and keeps the nine permission bits: a regular file's 0100600 becomes 0600.
  return static_cast<int>(info.st_mode & 0777);
}

// Fixture that damages a copy of a genuinely played save. The game is played once for the suite;
// each test gets its own folder holding only prefs.json from that run, so whatever else appears
// there was made by the test's own launches.
class DamagedSaveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One played save, made once: each test starts from a copy of it.
    pristine = new testsupport::TempDir;
    fs::path data = pristine->path() / "data";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the game opens it.
    std::ofstream(pristine->path() / "first.txt") << "wait 2.5\n"
                                                     "click RolesSelectView/_MaleFitnessGo\n"
                                                     "click RolesSelectView/_ConfirmBtnSprite\n"
                                                     "wait 1\nquit\n";
    // Port 9 on loopback stands for a server that does not answer: the save has to come from
    // offline play alone.
    Outcome first = RunGame("--headless --server 127.0.0.1:9 --data-dir " + data.string() + " --script " +
                            (pristine->path() / "first.txt").string());
    ASSERT_EQ(first.status, 0) << first.output;
  }
  static void TearDownTestSuite() {
    delete pristine;
    pristine = nullptr;
  }
  // Also called by hand to start over within a test. copy_file throws if prefs.json already
  // exists, so a caller must empty the data folder first.
  void SetUp() override {
    fs::create_directories(Data());
    fs::copy_file(pristine->path() / "data" / "prefs.json", File());
  }

  fs::path Data() const { return dir.path() / "data"; }
  fs::path File() const { return Data() / "prefs.json"; }
  // Puts the raw stored text under the hashed name the save uses for the key. It bypasses the
  // game's encryption, so the text can be anything, and the other entries keep their values.
  void SetStored(std::string_view key, const std::string& stored) {
    nlohmann::json prefs = nlohmann::json::parse(Bytes(File()));
    prefs[MD5Utils::Md5Encript(key)] = stored;
    std::ofstream(File(), std::ios::trunc) << prefs.dump();
  }
  // Encrypts with the key and IV from the assets' own CommonConfig.json, so the game can decrypt
  // the result. That lets a test place the damage, or an extreme number, in the decrypted text
  // rather than in the encryption.
  static std::string Encrypted(std::string_view text) {
    nlohmann::json config =
        nlohmann::json::parse(Bytes(engine::ApplicationInfo::FindAssetsPath() / "Config/CommonConfig.json"));
    return AESUtils::AESEncrtyptToStr(text, config["sKEY"].get<std::string>(), config["sIV"].get<std::string>());
  }
  Outcome Launch() {
    std::ofstream(dir.path() / "launch.txt") << "wait 2.5\nexpect-window MainView\nquit\n";
    return RunGame("--headless --server 127.0.0.1:9 --data-dir " + Data().string() + " --script " +
                   (dir.path() / "launch.txt").string());
  }
  Outcome DumpSave() { return RunGame("--dump-save --data-dir " + Data().string()); }
  // Counts the copies kept beside the save; each comparison adds 0 or 1.
  int Copies() const {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(Data()))
      n += entry.path().filename().string().starts_with("prefs.json.damaged-");
    return n;
  }

  static testsupport::TempDir* pristine;
  testsupport::TempDir dir;
};

testsupport::TempDir* DamagedSaveTest::pristine = nullptr;

TEST_F(DamagedSaveTest, ADamagedValueStillReachesTheMainWindowAndIsMendedToItsDefault) {
  // One damaged value: its plain key, the text stored for it, and what the dump must show after
  // the mend. A null shownDefault skips that last comparison.
  struct Row {
    const char* key;
    std::string stored;
    nlohmann::json shownDefault;
  };
  // The damage sits at different depths: text that is not Base64 at all, text with the form of
  // Base64 that still does not hold a value, and a correctly encrypted list whose JSON breaks off.
  const Row rows[] = {
      // The game plays on after the mend, so balances and lists show what it did since (null).
      {"Coin", "%%% not Base64", nullptr},
      {"OpenAppCount", "AAAAAAAAAAAAAAAAAAAAAA==", 1},  // mended to 0, then this launch counts itself
      {"UmengEventNameList", Encrypted("[\"cut"), nullptr},
      {"UserId", "AAAAAAAAAAAAAAAAAAAAAA==", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    // Each row starts from the pristine save again. Without this SetUp would throw on the existing
    // file, and the copies of earlier rows would add up in Copies().
    fs::remove_all(Data());
    SetUp();
    SetStored(row.key, row.stored);
    Outcome run = Launch();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(std::string("player data ") + row.key + " is damaged"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(row.stored), std::string::npos) << "the value is never logged";
    EXPECT_EQ(Copies(), 1);

    // A dump ends with status 1 while a value is damaged, so status 0 here proves that the launch
    // wrote the mended value to disk and did not just use a default in memory.
    Outcome dump = DumpSave();
    ASSERT_EQ(dump.status, 0) << "nothing is damaged any more\n" << dump.output;
    nlohmann::json shown = nlohmann::json::parse(dump.output)[row.key];
    EXPECT_FALSE(shown.is_object() && shown.contains("error"));
    if (!row.shownDefault.is_null()) {
      EXPECT_EQ(shown, row.shownDefault);
    }
  }
}

TEST_F(DamagedSaveTest, DumpSaveShowsDamageAndChangesNothing) {
  SetStored("Diamond", "%%% not Base64");
  auto before = Snapshot(Data());
  Outcome dump = RunGame("--dump-save --data-dir " + Data().string());
  EXPECT_EQ(dump.status, 1) << dump.output;
  EXPECT_NE(dump.output.find("is damaged"), std::string::npos) << dump.output;
  // The dump's object, then the complaint on standard error.
  size_t end = dump.output.find("\n}\n");
  // The top-level closing brace is the one at the start of a line; nested ones are indented. The
  // match begins at the newline before it, so end + 2 characters take in that newline and the
  // brace, and leave out the error text.
  ASSERT_NE(end, std::string::npos) << dump.output;
  // With exceptions off, bad JSON gives a discarded value, which the next check reports together
  // with the output.
  nlohmann::json shown = nlohmann::json::parse(dump.output.substr(0, end + 2), nullptr, false);
  ASSERT_TRUE(shown.is_object()) << dump.output;
  EXPECT_TRUE(shown["Diamond"].contains("error"));
  EXPECT_GE(shown["UsingTime"].get<int64_t>(), 1) << "every readable value still shows";
  EXPECT_EQ(Snapshot(Data()), before);

  // Now the file itself is broken, not one value in it: there is no object left to show entries
  // from.
  std::ofstream(File(), std::ios::trunc) << "{\"cut";
  before = Snapshot(Data());
  dump = RunGame("--dump-save --data-dir " + Data().string());
  EXPECT_EQ(dump.status, 1);
  EXPECT_NE(dump.output.find("damaged and cannot be read"), std::string::npos) << dump.output;
  EXPECT_EQ(Snapshot(Data()), before) << "a damaged file is not moved aside by a dump";

  fs::path absent = dir.path() / "never-made";
  EXPECT_EQ(RunGame("--dump-save --data-dir " + absent.string()).status, 0);
  EXPECT_FALSE(fs::exists(absent)) << "not even the folder is made";
}

TEST_F(DamagedSaveTest, ThePlayersFilesAreTheOwnersOnly) {
  // Two levels that do not exist yet, so the game has to create the folder itself and its mode is
  // the game's choice.
  fs::path fresh = dir.path() / "fresh" / "data";
  std::ofstream(dir.path() / "quit.txt") << "wait 1\nquit\n";
  ASSERT_EQ(RunGame("--headless --server 127.0.0.1:9 --data-dir " + fresh.string() + " --script " +
                    (dir.path() / "quit.txt").string())
                .status,
            0);
  EXPECT_EQ(Mode(fresh), 0700);
  EXPECT_EQ(Mode(fresh / "prefs.json"), 0600);
  EXPECT_EQ(Mode(fresh / "attribution_identity.json"), 0600);

  // Adds up to 0750: 0700 for the owner, 0040 and 0010 for the group. It differs from the 0700 of
  // a new folder, so a launch that reset the mode would be noticed.
  fs::permissions(Data(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  ASSERT_EQ(Launch().status, 0);
  EXPECT_EQ(Mode(Data()), 0750) << "an existing folder keeps its mode";
  EXPECT_EQ(Mode(File()), 0600) << "a save rewrites an old 0644 file owner-only";
}

TEST_F(DamagedSaveTest, AnInstallationWithoutItsBuildRecordSaysSoInOneLine) {
  // The shipped assets, seen through links, without the one record.
  fs::path assets = dir.path() / "assets";
  fs::path shipped = engine::ApplicationInfo::FindAssetsPath();
  fs::create_directories(assets / "Config");
  // Config must be a real folder here: linked as a whole, it would bring the missing record back
  // with it. Its entries are linked one by one below.
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "Config")
      fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "Config"))
    if (entry.path().filename() != "CommonConfig.json")
      fs::create_symlink(entry.path(), assets / "Config" / entry.path().filename());

  for (const char* mode : {"--headless --run-seconds 1", "--dump-save"}) {
    SCOPED_TRACE(mode);
    Outcome run = RunGame(std::string(mode) + " --assets " + assets.string() + " --data-dir " + Data().string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Config/CommonConfig.json"), std::string::npos) << run.output;
    // The C++ runtime prints this word when an exception goes uncaught, so its absence shows that
    // the error was handled.
    EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
    // One newline in the whole output means one line of complaint, with nothing before or after
    // it.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

TEST_F(DamagedSaveTest, ALaunchCountAtItsMaximumStaysThere) {
  // The largest 32-bit signed integer, properly encrypted, so it is read as a valid count and not
  // mended. A launch normally adds one, which would overflow here.
  SetStored("OpenAppCount", Encrypted("2147483647"));
  Outcome run = Launch();
  ASSERT_EQ(run.status, 0) << run.output;
  Outcome dump = DumpSave();
  ASSERT_EQ(dump.status, 0) << dump.output;
  EXPECT_EQ(nlohmann::json::parse(dump.output)["OpenAppCount"], 2147483647);
}

}  // namespace

// The localization dictionary: tables merged into it, texts looked up with their fallbacks,
// format arguments put in, and the current language kept in the preferences under the plain
// key "Language" from one run to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/gui/Localization.h"
#include "support/EngineFixture.h"

namespace {

using gui::Localization;

// Loads CSV tables from strings or from an asset and checks what Localization answers.
// Localization is used through static calls, so its dictionary outlives a test and is cleared both
// before and after each one. The current language lives in the preferences of the running engine
// instead, which is why the tests of resources and of the next run start a second engine.
class LocalizationTest : public testsupport::EngineTest {
 protected:
  LocalizationTest() { Localization::Clear(); }
  ~LocalizationTest() override { Localization::Clear(); }
};

TEST_F(LocalizationTest, ASecondTableAddsKeysAndLanguagesAndReplacesOnlyTheTextsItHas) {
  ASSERT_TRUE(
      Localization::LoadCsv("KEY,English,German\n"
                            "Title,Trainer,Trainer\n"
                            "Start,Start,Los\n"
                            "Quit,Quit,Beenden\n"));
  ASSERT_TRUE(
      Localization::LoadCsv("KEY,Japanese,English\n"
                            "Start,スタート,Begin\n"
                            "Quit,終了,\n"
                            "Shop,ショップ,Shop\n"));

  // Languages are listed in the order in which they first appeared. Japanese is the first column
  // of the second table but comes third here, and English is not added twice, since columns are
  // matched by their heading and not by position.
  EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "German", "Japanese"}));
  struct Case {
    const char* key;
    const char* language;
    const char* text;
  };
  const Case cases[] = {
      {"Start", "English", "Begin"},                                       // replaced by the second table
      {"Start", "German", "Los"},                                          // kept: the second table has no German
      {"Start", "Japanese", "スタート"},                                   // added
      {"Quit", "English", "Quit"},                                         // an empty cell replaces nothing
      {"Title", "Japanese", "Trainer"},                                    // no Japanese text: the first language's
      {"Shop", "German", "Shop"},                                          // a new key with no German text
      {"Shop", "Japanese", "ショップ"},  {"Title", "Klingon", "Trainer"},  // an unknown language: the first language's
  };
  for (const Case& c : cases) EXPECT_EQ(Localization::Get(c.key, c.language), c.text) << c.key << " " << c.language;
}

TEST_F(LocalizationTest, CellsMayBeQuotedToHoldCommasQuotesAndLineBreaks) {
  // The table starts with a UTF-8 byte order mark and ends its lines with CRLF, as spreadsheet
  // programs often write them; neither may end up in a key or a text.
  ASSERT_TRUE(
      Localization::LoadCsv("\xEF\xBB\xBFKEY,English,French\r\n"
                            "Tip,\"Lift, then rest\",\"Soulevez, puis \"\"reposez\"\"\"\r\n"
                            "\r\n"
                            "Two,\"one\r\ntwo\",un\\ndeux\r\n"
                            ",orphan,orphelin\r\n"
                            "Short,only English\r\n"));
  EXPECT_EQ(Localization::Get("Tip", "English"), "Lift, then rest");
  EXPECT_EQ(Localization::Get("Tip", "French"), "Soulevez, puis \"reposez\"");
  // The CRLF inside the quotes comes out as a single line feed.
  EXPECT_EQ(Localization::Get("Two", "English"), "one\ntwo");
  // Here the cell holds a backslash and an n, two characters, which are turned into a line break.
  EXPECT_EQ(Localization::Get("Two", "French"), "un\ndeux");
  // The row ends before its French cell, so the lookup falls back to English, the first language.
  EXPECT_EQ(Localization::Get("Short", "French"), "only English");
  // The row with "orphan" has an empty key and is left out without spoiling the rest of the table.
  EXPECT_FALSE(Localization::Exists(""));
}

TEST_F(LocalizationTest, TablesThatCannotBeReadAreRefusedWholeAndUnknownKeysShowThemselves) {
  ASSERT_TRUE(Localization::LoadCsv("KEY,English\nKept,kept\n"));
  engine::LogCapture log;
  EXPECT_FALSE(Localization::LoadCsv("KEY,English\nNew,\"never closed\nMore,more\n", "Broken"));
  EXPECT_TRUE(log.Contains("Broken"));
  EXPECT_TRUE(log.Contains("line 2"));
  // A heading with a key column but no language is refused as well.
  EXPECT_FALSE(Localization::LoadCsv("KEY\nA\n"));
  EXPECT_FALSE(Localization::LoadCsv(""));
  EXPECT_FALSE(Localization::Exists("New"));
  EXPECT_FALSE(Localization::Exists("More"));
  EXPECT_EQ(Localization::Get("Kept"), "kept");

  EXPECT_EQ(Localization::Get("No/Such/Key"), "No/Such/Key");
  // Asked a second time on purpose, so that the count below can show that the repeat is not
  // reported.
  EXPECT_EQ(Localization::Get("No/Such/Key"), "No/Such/Key");
  // The capture began before the refused tables, so exactly one warning also means that those are
  // logged at another level.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "reported once";
}

TEST_F(LocalizationTest, ATableResourceIsLoadedByItsPath) {
  testsupport::TempDir assets;
  std::filesystem::create_directories(assets.path() / "CSV" / "Localization");
  std::ofstream(assets.path() / "CSV" / "Localization" / "LocalizationDynamic.csv") << "KEY,English\nHi,Hello\n";
  engine::EngineSettings settings;
  settings.app.assetsPath = assets.path();
  // LoadCsvResource is given no engine, so it has to find the assets of this one, which was
  // started last. The path it takes has no ".csv" ending.
  testsupport::EngineHarness other(settings);
  EXPECT_TRUE(Localization::LoadCsvResource("CSV/Localization/LocalizationDynamic"));
  EXPECT_EQ(Localization::Get("Hi"), "Hello");
  engine::LogCapture log;
  EXPECT_FALSE(Localization::LoadCsvResource("CSV/Localization/Missing"));
  EXPECT_TRUE(log.Contains("CSV/Localization/Missing"));
}

TEST_F(LocalizationTest, FormatPutsInTheArgumentsByNumber) {
  const std::vector<std::string> args{"Ann", "42"};
  EXPECT_EQ(Localization::Format("{0} has {1} coins, {0}!", args), "Ann has 42 coins, Ann!");
  // Four forms that must stay as they are: a number beyond the two arguments, a name, empty braces
  // and a brace that is never closed.
  EXPECT_EQ(Localization::Format("{2} {x} {} {1", args), "{2} {x} {} {1") << "what is not an argument stays";
  EXPECT_EQ(Localization::Format("ID: {0}", {}), "ID: {0}");
}

TEST_F(LocalizationTest, TheLanguageIsStoredUnderThePlainKeyAndReadBackInTheNextRun) {
  EXPECT_EQ(Localization::language(), "English") << "nothing stored yet";
  Localization::SetLanguage("Japanese");
  EXPECT_EQ(engine().Prefs().GetString("Language"), "Japanese");
  EXPECT_EQ(Localization::language(), "Japanese");
  ASSERT_TRUE(engine().Prefs().Save());
  std::filesystem::path data = harness.dataDir.path();
  // The first engine is ended before the next one starts, so the language can only come from the
  // saved file.
  harness.engine.reset();

  engine::EngineSettings settings;
  settings.app.dataPath = data;
  testsupport::EngineHarness nextRun(settings);
  nextRun.engine->Prefs().Load();  // the harness leaves loading to the test
  EXPECT_EQ(Localization::language(), "Japanese");
  // Written past SetLanguage and naming a language that no table holds: language() reads the
  // preferences each time and does not check the value against the known languages.
  nextRun.engine->Prefs().SetString("Language", "Hungarian");
  EXPECT_EQ(Localization::language(), "Hungarian") << "whatever is stored is the language";
}

TEST_F(LocalizationTest, ListenersHearEachChangeOfLanguageOnlyUntilRemoved) {
  std::vector<std::string> heard;
  // The callback asks for the language itself, so the new one must already be in place when
  // listeners are called.
  int id = Localization::AddListener([&] { heard.push_back(Localization::language()); });
  Localization::SetLanguage("French");
  // Setting the current language again is not a change, so "French" is heard once.
  Localization::SetLanguage("French");
  Localization::SetLanguage("German");
  Localization::RemoveListener(id);
  Localization::SetLanguage("English");
  EXPECT_EQ(heard, (std::vector<std::string>{"French", "German"}));
}

}  // namespace

// The system language as the locale names it, and the two-letter code that requests carry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "config/LanguageHelper.h"
#include "support/ScopedEnv.h"

namespace {

class LanguageHelperTest : public ::testing::Test {
 protected:
  // The setting is static and would outlast the test; an empty one lets the next test see the
  // locale again.
  void TearDown() override { LanguageHelper::SetSystemLanguageSetting(""); }
};

TEST_F(LanguageHelperTest, LocalesGiveTheirLanguagesCode) {
  struct Case {
    const char* locale;
    const char* language;
    const char* code;
  };
  // The encoding and the part after "@" don't matter, and the region decides only for Chinese:
  // "zh" is plain Chinese, while zh_CN and zh_TW name the script. Some codes differ from the
  // locale's own letters, as IW for "he" and IN for "id".
  for (const Case& c :
       {Case{"fr_FR.UTF-8", "French", "FR"}, Case{"fr_CA", "French", "FR"}, Case{"de_AT.UTF-8@euro", "German", "DE"},
        Case{"ja_JP.UTF-8", "Japanese", "JA"}, Case{"en_US.UTF-8", "English", "EN"}, Case{"be_BY", "Belarusian", "BY"},
        Case{"he_IL", "Hebrew", "IW"}, Case{"id_ID", "Indonesian", "IN"}, Case{"sr_RS", "Serbo-Croatian", "SH"},
        Case{"nb_NO", "Norwegian", "NO"}, Case{"uk_UA", "Ukrainian", "UK"}, Case{"zh", "Chinese", "ZH"},
        // no code of their own: reported as English
        Case{"hu_HU", "Hungarian", "EN"}, Case{"zh_CN.UTF-8", "ChineseSimplified", "EN"},
        Case{"zh_TW", "ChineseTraditional", "EN"}, Case{"C", "Unknown", "EN"}, Case{"POSIX", "Unknown", "EN"},
        Case{"", "Unknown", "EN"}, Case{"xx_YY", "Unknown", "EN"}}) {
    EXPECT_EQ(LanguageHelper::SystemLanguageOfLocale(c.locale), c.language) << c.locale;
    // The code comes from the language name, not from the locale: "he_IL" becomes "Hebrew" and
    // only then IW.
    EXPECT_EQ(LanguageHelper::TwoLetterCodeOf(LanguageHelper::SystemLanguageOfLocale(c.locale)), c.code) << c.locale;
  }
}

TEST_F(LanguageHelperTest, LcAllWinsOverLangUnlessItNamesNoLanguage) {
  testsupport::ScopedEnv lang("LANG", "ja_JP.UTF-8");
  {
    testsupport::ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(LanguageHelper::SystemLanguage(), "French");
    EXPECT_EQ(LanguageHelper::Get2LetterISOCodeFromSystemLanguage(), "FR");
  }
  // A missing, an empty and a "C" LC_ALL all leave the choice to LANG. The cast gives the list one
  // element type, which a bare nullptr beside string literals would not.
  for (const char* unset : {static_cast<const char*>(nullptr), "", "C"}) {
    testsupport::ScopedEnv all("LC_ALL", unset);
    EXPECT_EQ(LanguageHelper::SystemLanguage(), "Japanese");
  }
  testsupport::ScopedEnv all("LC_ALL", nullptr);
  testsupport::ScopedEnv none("LANG", nullptr);
  // With neither variable the language is Unknown, yet the code is still EN.
  EXPECT_EQ(LanguageHelper::SystemLanguage(), "Unknown");
  EXPECT_EQ(LanguageHelper::Get2LetterISOCodeFromSystemLanguage(), "EN");
}

TEST_F(LanguageHelperTest, ASettingOverridesTheLocaleAsANameOrALocale) {
  // French in the locale makes sure that the answers below come from the setting.
  testsupport::ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
  LanguageHelper::SetSystemLanguageSetting("German");
  EXPECT_EQ(LanguageHelper::SystemLanguage(), "German");
  LanguageHelper::SetSystemLanguageSetting("zh_CN");
  // The setting is read as a locale here: zh_CN is ChineseSimplified, which has no code of its
  // own. Ignoring the setting would give FR.
  EXPECT_EQ(LanguageHelper::Get2LetterISOCodeFromSystemLanguage(), "EN");
  LanguageHelper::SetSystemLanguageSetting("");
  EXPECT_EQ(LanguageHelper::SystemLanguage(), "French");
}

}  // namespace

// The shipped translation table: every key the data tables and the code put on labels has a
// text in each of the four languages, and format texts keep their placeholders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/AutoCsvReaderManager.h"
#include "config/LanguagesType.h"
#include "config/LocalizationController.h"
#include "config/QuestionConfigCSVAutoReader.h"
#include "config/UILocalizeKey.h"
#include "platform/engine/Resources.h"
#include "platform/gui/Localization.h"
#include "support/GameFixture.h"

namespace {

class TranslationTableTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    gui::Localization::Clear();
    ASSERT_TRUE(gui::Localization::LoadCsvResource(LocalizationController::kTablePath));
  }
  void TearDown() override {
    gui::Localization::Clear();
    GameTest::TearDown();
  }

  static std::vector<std::string> DataTableKeys() {
    std::vector<std::string> keys;
    AutoCsvReaderManager& tables = AutoCsvReaderManager::Instance();
    for (const auto& tip : tables.TipsConfigCSVAutoModelList()) keys.push_back(tip.tips_key);
    QuestionConfigCSVAutoReader questions;
    for (const auto& question : questions.QuestionConfigCSVAutoModelList) {
      keys.push_back(question.question_content);
      if (question.answer_type == 1) {
        keys.push_back(question.text_answer_resource_1);
        keys.push_back(question.text_answer_resource_2);
      }
    }
    return keys;
  }
  static std::vector<std::string> CodeKeys() {
    std::vector<std::string> keys(UILocalizeKey::All.begin(), UILocalizeKey::All.end());
    for (int i = 0; i < static_cast<int>(LanguagesType::Max); ++i)
      keys.push_back(std::string(UILocalizeKey::LanguageSelectView_Prefix) + std::to_string(i));
    return keys;
  }
};

void ExpectTextInEveryLanguage(const std::string& key) {
  ASSERT_FALSE(key.empty());
  EXPECT_TRUE(gui::Localization::Exists(key)) << key;
  for (int i = 0; i < static_cast<int>(LanguagesType::Max); ++i) {
    std::string_view language = LanguagesTypeText(static_cast<LanguagesType>(i));
    std::string text = gui::Localization::Get(key, language);
    // The dictionary answers with the first language's text when a cell is empty.
    EXPECT_FALSE(text.empty()) << key << " in " << language;
    if (language != "English") {
      EXPECT_NE(text, key) << key << " in " << language;
    }
  }
}

TEST_F(TranslationTableTest, TheHeaderNamesTheFourLanguagesInOrder) {
  EXPECT_EQ(gui::Localization::knownLanguages(), (std::vector<std::string>{"English", "German", "French", "Japanese"}));
}

TEST_F(TranslationTableTest, EveryTipAndQuizKeyHasATextInEveryLanguage) {
  std::vector<std::string> keys = DataTableKeys();
  EXPECT_EQ(keys.size(),
            24u + 40u + 2u * 30u);  // the shipped tables: 24 tips, 40 questions, 30 of them with text answers
  for (const std::string& key : keys) ExpectTextInEveryLanguage(key);
}

TEST_F(TranslationTableTest, EveryCodeKeyHasATextInEveryLanguage) {
  for (const std::string& key : CodeKeys()) ExpectTextInEveryLanguage(key);
}

TEST_F(TranslationTableTest, NoRowSpillsPastTheLastLanguage) {
  // A stray comma pushes a row's texts one column on; the loader would drop the spilled cell
  // without a word. Read once more with one more column, which only a spilled cell fills (an
  // empty cell answers with the English text).
  std::shared_ptr<const engine::TextAsset> table =
      engine::Resources::LoadFromCurrent<engine::TextAsset>(LocalizationController::kTablePath);
  ASSERT_TRUE(table);
  std::string text = table->text();
  size_t headerEnd = text.find('\n');
  ASSERT_NE(headerEnd, std::string::npos);
  text.insert(headerEnd, ",Spilled");
  gui::Localization::Clear();
  ASSERT_TRUE(gui::Localization::LoadCsv(text));
  std::vector<std::string> keys = DataTableKeys();
  for (const std::string& key : CodeKeys()) keys.push_back(key);
  for (const std::string& key : keys)
    EXPECT_EQ(gui::Localization::Get(key, "Spilled"), gui::Localization::Get(key, "English")) << key;
}

TEST_F(TranslationTableTest, QuizAndTipTextsWriteTheirCommasAsHashes) {
  // Their screens turn every '#' into a comma, so a real comma here means a broken cell.
  for (const std::string& key : DataTableKeys())
    for (int i = 0; i < static_cast<int>(LanguagesType::Max); ++i)
      EXPECT_EQ(gui::Localization::Get(key, LanguagesTypeText(static_cast<LanguagesType>(i))).find(','),
                std::string::npos)
          << key;
}

TEST_F(TranslationTableTest, FormatTextsKeepTheirPlaceholderInEveryLanguage) {
  for (std::string_view key :
       {UILocalizeKey::SettingView_uid, UILocalizeKey::SettingView_version, UILocalizeKey::LoadingView_0,
        UILocalizeKey::OfflineDesc_1, UILocalizeKey::ButtonTag_3, UILocalizeKey::AutoClickerDesc,
        UILocalizeKey::FreeTrainingDesc, UILocalizeKey::MainNumSec, UILocalizeKey::MainButton_2,
        UILocalizeKey::CoinClickerDesc, UILocalizeKey::MuscleRateNum})
    for (int i = 0; i < static_cast<int>(LanguagesType::Max); ++i) {
      std::string text = gui::Localization::Get(key, LanguagesTypeText(static_cast<LanguagesType>(i)));
      EXPECT_NE(text.find("{0}"), std::string::npos) << key << ": " << text;
      EXPECT_EQ(text.find("{1}"), std::string::npos) << key << ": " << text;
    }
}

TEST_F(TranslationTableTest, TheLoadingTextShowsItsPercentage) {
  std::vector<std::string> percent{"42.50"};
  EXPECT_EQ(gui::Localization::Format(gui::Localization::Get(UILocalizeKey::LoadingView_0, "English"), percent),
            "Loading… 42.50%");
  EXPECT_EQ(gui::Localization::Format(gui::Localization::Get(UILocalizeKey::LoadingView_0, "Japanese"), percent),
            "読み込み中… 42.50%");
}

}  // namespace

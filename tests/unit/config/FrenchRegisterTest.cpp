// The French of the translation table speaks to the player in one register, "tu": no line of the
// shipped table uses the polite forms (the other columns never hold these words).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(FrenchRegisterTest, TheTranslationTableSaysTuThroughout) {
  std::ifstream table(std::string(IT_ASSETS_DIR) + "/CSV/Localization/LocalizationDynamic.csv");
  ASSERT_TRUE(table);
  // The pronouns, the polite request, and a reflexive imperative ("Échauffez-vous").
  const std::regex polite(R"((^|[^\w])([Vv]ous|[Vv]otre|[Vv]os|[Vv]euillez)([^\w]|$)|ez-vous)");
  int lines = 0;
  for (std::string line; std::getline(table, line); ++lines) EXPECT_FALSE(std::regex_search(line, polite)) << line;
  EXPECT_GT(lines, 100);
}

}  // namespace

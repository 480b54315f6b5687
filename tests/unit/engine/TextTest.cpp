// The shared text helpers: which blanks go, which stay, and what a set of blanks changes.
#include <gtest/gtest.h>

#include "platform/engine/Text.h"

namespace {

using namespace engine::Text;

TEST(TextTest, TrimTakesTheBlanksOfItsSetFromBothEndsOnly) {
  struct Case {
    std::string_view text;
    std::string_view blanks;
    std::string_view trimmed;
  };
  const Case cases[] = {
      {" \t\n\v\f\r7 5\r\n", kBlanks, "7 5"},        {"", kBlanks, ""}, {" \t \n", kBlanks, ""},
      {"\r\n value \t", kSpaceAndTab, "\r\n value"},  // HTTP leaves what is not space or tab
      {"\xC2\xA0x", kBlanks, "\xC2\xA0x"},            // no-break space is not a blank here
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trim(c.text, c.blanks), c.trimmed) << '"' << c.text << '"';
    EXPECT_EQ(Trimmed(c.text, c.blanks), c.trimmed);
  }
  EXPECT_EQ(TrimStart("  a  "), "a  ");
  EXPECT_EQ(TrimEnd("  a  "), "  a");
}

TEST(TextTest, IsSpaceAndQuoted) {
  EXPECT_TRUE(IsSpace('\v'));
  EXPECT_FALSE(IsSpace('\n', kSpaceAndTab));
  EXPECT_FALSE(IsSpace('\0'));
  EXPECT_EQ(Quoted("a \"b\""), "\"a \"b\"\"");
}

}  // namespace

/*
 * Checks the upgrade test on dotted versions: each text is folded into one number, its parts
 * weighted by 100 per place, and only a larger install number is an upgrade.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "state/VersionUtils.h"
#include "ui/ConvertUtil.h"

namespace {

using VersionUtils::IsUpgradeVersion;

TEST(VersionUtilsTest, ComparesTheWeightedSumOfTheParts) {
  struct Case {
    std::optional<std::string_view> install;
    std::optional<std::string_view> compare;
    bool upgrade;
  };
  // The last part weighs 1, the one before it 100 and the next 10000, so 1.2.1 gives 10000 + 200 +
  // 1. Equal sums and missing or empty texts are no upgrade.
  const Case cases[] = {
      {"1.10", "1.9", true},                                 // 110 against 109
      {"1.9", "1.10", false},       {"1.2.1", "1.3", true},  // 10201 against 103: part counts are not lined up
      {"1.100", "2.0", false},                               // both 200
      {"2.0", "1.100", false},      {"1.2.3", "1.2.3", false},    {"2", "1.99", false},  // 2 against 199
      {"1.0.1", "1.0.0", true},     {"1.0", "1", true},  // 100 against 1: a trailing ".0" is not neutral
      {std::nullopt, "1.0", false}, {"1.0", std::nullopt, false}, {"", "1.0", false},   {"1.0", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsUpgradeVersion(c.install, c.compare), c.upgrade)
        << c.install.value_or("(missing)") << " vs " << c.compare.value_or("(missing)");
}

TEST(VersionUtilsTest, APartThatIsNotAnIntegerIsAnError) {
  const char* const bad[] = {"1.x", "1..2", "1.", ".1", "1.2b", "v1.2"};
  // A bad text throws on either side; an empty part does too, unlike a wholly empty version.
  for (const char* version : bad) {
    EXPECT_THROW(IsUpgradeVersion(version, "1.0"), ConvertUtil::FormatError) << version;
    EXPECT_THROW(IsUpgradeVersion("1.0", version), ConvertUtil::FormatError) << version;
  }
  // Each part is small; the weighting overflows, as the first of ten parts counts 99 × 100^9.
  EXPECT_THROW(IsUpgradeVersion("99.99.99.99.99.99.99.99.99.99", "1.0"), ConvertUtil::OverflowError);
}

}  // namespace

// VersionUtils: the start-up's "is this run an upgrade?" rule. A version's value is the sum of
// its dot-separated parts weighted by powers of 100 from the right (1.2.3 -> 10203), so texts
// with different part counts compare by value only: 1.2.1 (10201) is newer than 1.3 (103).
#pragma once

#include <optional>
#include <string_view>

namespace VersionUtils {

// True when installVersion's value exceeds compareVersion's; false when either is missing or
// empty. A part that is not a decimal integer (an empty part included) throws
// ConvertUtil::FormatError; a value beyond 64 bits throws ConvertUtil::OverflowError.
bool IsUpgradeVersion(std::optional<std::string_view> installVersion, std::optional<std::string_view> compareVersion);

}  // namespace VersionUtils

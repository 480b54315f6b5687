#include "state/VersionUtils.h"

#include <cstdint>
#include <string>

#include "platform/engine/Text.h"
#include "ui/ConvertUtil.h"
#include "ui/StringExtension.h"

namespace VersionUtils {
namespace {

using engine::Text::Quoted;

int64_t PartValue(std::string_view version, std::string_view part) {
  try {
    return ConvertUtil::Str2Int(part);
  } catch (const ConvertUtil::FormatError& error) {
    throw ConvertUtil::FormatError("version " + Quoted(version) + ": " + error.what());
  }
}

int64_t VersionValue(std::string_view version) {
  int64_t value = 0;
  size_t start = 0;
  for (;;) {
    size_t dot = version.find('.', start);
    std::string_view part = version.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // Horner's rule: multiplying the sum so far by 100 per later part gives each part its 100^k.
    if (__builtin_mul_overflow(value, int64_t{100}, &value) ||
        __builtin_add_overflow(value, PartValue(version, part), &value))
      throw ConvertUtil::OverflowError("version " + Quoted(version) + " is too large");
    if (dot == std::string_view::npos) return value;
    start = dot + 1;
  }
}

}  // namespace

bool IsUpgradeVersion(std::optional<std::string_view> installVersion, std::optional<std::string_view> compareVersion) {
  if (StringExtension::IsNullOrEmpty(installVersion) || StringExtension::IsNullOrEmpty(compareVersion)) return false;
  return VersionValue(*installVersion) > VersionValue(*compareVersion);
}

}  // namespace VersionUtils

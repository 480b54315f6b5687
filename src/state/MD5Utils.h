// MD5Utils: the preference store's key digest. A value's preference key is the MD5 of its
// logical name, so the names never appear in the preferences file.
#pragma once

#include <string>
#include <string_view>

namespace MD5Utils {

// The MD5 of the UTF-8 bytes of plainText as 32 lowercase hexadecimal digits, in digest order.
std::string Md5Encript(std::string_view plainText);

}  // namespace MD5Utils

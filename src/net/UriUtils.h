// UriUtils: the little the request layer needs of URLs: the default scheme for a URL text built
// from a bare host, and the authority that the domain scores are matched against.
#pragma once

#include <string>
#include <string_view>

namespace UriUtils {

// The text as it is when it names a scheme ("...://"), else "http://" in front.
std::string WithDefaultScheme(std::string_view text);
// "host" or "host:port" of an absolute URL (no user info); empty when the text has no "://".
std::string AuthorityOf(std::string_view url);

}  // namespace UriUtils

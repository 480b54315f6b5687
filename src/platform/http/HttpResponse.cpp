/*
 * Names request states, judges success by state and status together, and finds headers by scanning
 * a plain vector from the front on each call.
 */
#include "platform/http/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace http {

std::string_view ToString(HttpRequestState state) {
  switch (state) {
    case HttpRequestState::Finished: return "Finished";
    case HttpRequestState::Error: return "Error";
    case HttpRequestState::Aborted: return "Aborted";
    case HttpRequestState::ConnectionTimedOut: return "ConnectionTimedOut";
    case HttpRequestState::TimedOut: return "TimedOut";
  }
  // Reached only by a value outside the enum.
  return "Unknown";
}

bool HttpResponse::IsHttpSuccess() const {
  return state == HttpRequestState::Finished && statusCode >= 200 && statusCode < 300;
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  auto sameName = [name](const auto& header) {
    // Takes unsigned char because tolower is undefined for most negative values; "ETag" matches
    // "etag", while names of different length do not match.
    return std::ranges::equal(header.first, name,
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
  };
  auto it = std::ranges::find_if(headers, sameName);
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

}  // namespace http

// HttpRequest: what to send, as a data sheet. Fill it with designated initialisers and hand it
// to HttpClient::Send; fields left out keep the defaults below, and the time-outs and the body
// limit fall back to the client's settings when not given here.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace http {

enum class HttpMethod { Get, Post };

// Name/value pairs in the order given; names are sent as written.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  // Absolute http:// or https:// URL; other schemes end the request with an error.
  std::string url{};
  HttpHeaders headers{};
  // Sent as-is for a POST (no implicit form encoding); ignored for a GET.
  std::string body{};
  // The whole request, from Send (time queued for a free connection included) to the last byte.
  std::optional<std::chrono::milliseconds> timeout{};
  // Until the connection is established.
  std::optional<std::chrono::milliseconds> connectTimeout{};
  std::optional<std::size_t> maxBodyBytes{};
};

}  // namespace http

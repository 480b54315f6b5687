// OpsPage: the operations page's HTML, drawn on the server: the store's figures of a range of
// days as inline SVG charts and the server's own health. Self-contained (no script, font or
// image from anywhere), laid out to read from a phone's width to a wide screen. Everything the
// clients sent (countries, ad places, …) is escaped. Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "HttpRoutes.h"
#include "OpsFigures.h"
#include "OpsRange.h"

namespace OpsPage {

// What the page tells of the server itself.
struct Health {
  int64_t uptimeSeconds = 0;
  const HttpRoutes* routes = nullptr;  // their counters
};

std::string Render(const OpsFigures& figures, const OpsRange& range, const Health& health);
// The login form, with a line of `message` when not empty.
std::string LoginForm(std::string_view message);
// A short page of one message (a refused range, a rate limit).
std::string Message(std::string_view title, std::string_view message);

// Text for HTML: &, <, >, " and ' escaped.
std::string Escaped(std::string_view text);

}  // namespace OpsPage

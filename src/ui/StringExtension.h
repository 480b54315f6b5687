// StringExtension: text helpers for the game's optional texts, where std::nullopt stands for a
// text that was never given (a missing table cell, an unset preference).
#pragma once

#include <optional>
#include <string_view>

namespace StringExtension {

// True for a missing text or one of length 0.
inline bool IsNullOrEmpty(std::optional<std::string_view> str) { return !str || str->empty(); }

}  // namespace StringExtension

/*
 * Splits marked-up text into plain text and colour spans in one pass. Parse copies the stretches
 * between tags and keeps a stack of open colours, whose top colours the next stretch. Strip runs
 * the same pass and keeps just the text, so both agree on what is a tag.
 */
#include "platform/render/Markup.h"

#include <optional>

namespace render::Markup {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "[RRGGBB]" or "[RRGGBBAA]" at the start of `tag` (which begins with '['); its length in `used`.
std::optional<engine::Color> ColorTag(std::string_view tag, size_t& used) {
  // The place of ']' tells the forms apart: index 7 for six digits, 9 for eight. Alpha stays 1
  // with six.
  for (size_t digits : {size_t{6}, size_t{8}}) {
    if (tag.size() < digits + 2 || tag[digits + 1] != ']') continue;
    float channels[4] = {1, 1, 1, 1};
    bool hex = true;
    for (size_t i = 0; i < digits / 2 && hex; ++i) {
      int high = HexDigit(tag[1 + 2 * i]), low = HexDigit(tag[2 + 2 * i]);
      hex = high >= 0 && low >= 0;
      // "80" gives 8 * 16 + 0 = 128, about 0.5. A bad digit gives a useless value, dropped by the
      // check on `hex`.
      channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    if (!hex) continue;
    used = digits + 2;
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
  }
  return std::nullopt;
}

engine::Color Tint(engine::Color tag, engine::Color base) {
  return {tag.r * base.r, tag.g * base.g, tag.b * base.b, tag.a * base.a};
}

}  // namespace

Parsed Parse(std::string_view text, engine::Color base) {
  Parsed parsed;
  parsed.text.reserve(text.size());
  std::vector<engine::Color> stack;
  auto current = [&] { return stack.empty() ? base : stack.back(); };
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    engine::Color color = current();
    size_t begin = parsed.text.size();
    parsed.text.append(piece);
    // Extends the last span when the colour has not changed, as after a "[-]" with nothing open.
    if (!parsed.spans.empty() && parsed.spans.back().color == color && parsed.spans.back().end == begin)
      parsed.spans.back().end = parsed.text.size();
    else
      parsed.spans.push_back({begin, parsed.text.size(), color});
  };

  size_t plainStart = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '[') {
      ++i;
      continue;
    }
    std::string_view rest = text.substr(i);
    size_t used = 0;
    if (rest.starts_with("[-]")) {
      append(text.substr(plainStart, i - plainStart));
      // A "[-]" with no open colour is still removed from the text.
      if (!stack.empty()) stack.pop_back();
      used = 3;
    } else if (auto color = ColorTag(rest, used)) {
      append(text.substr(plainStart, i - plainStart));
      // Tinted by the base, not by the enclosing tag, so nested colours do not darken each other.
      stack.push_back(Tint(*color, base));
    } else {
      // The '[' stays in the pending stretch and scanning resumes right after it, so "[[FF0000]"
      // keeps its first bracket.
      ++i;
      continue;
    }
    i += used;
    plainStart = i;
  }
  append(text.substr(plainStart));
  return parsed;
}

std::string Strip(std::string_view text) { return Parse(text, {}).text; }

}  // namespace render::Markup

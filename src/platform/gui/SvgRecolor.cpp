/*
 * Rewrites the colours in an SVG's text through a caller's map, without building a document tree.
 * The root is first given an explicit fill if it has none; one pass from left to right then finds
 * paint properties, written as attributes or as style declarations, and replaces the colour at the
 * start of each value with the mapped one in hex. All other text is copied as it is, including
 * values that do not read as a colour, such as none or url(#a). The functions keep no state
 * between calls.
 */
#include "platform/gui/SvgRecolor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/engine/Text.h"

namespace gui::SvgRecolor {

namespace {

// The red byte is the highest: 0xFF7F50 is 255, 127, 80. Names must be in lower case, because
// ParseName lowers its input before comparing, and a new entry must go in at its sorted place or
// the search can miss it and its neighbours.
struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

// The colour keywords of SVG and CSS, in alphabetical order (searched by halving).
// clang-format off
constexpr NamedColor kNamedColors[] = {
    {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkgrey", 0xA9A9A9}, {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B}, {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC}, {"darkred", 0x8B0000}, {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F}, {"darkslateblue", 0x483D8B}, {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F}, {"darkturquoise", 0x00CED1}, {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969}, {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22}, {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700}, {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"green", 0x008000},
    {"greenyellow", 0xADFF2F}, {"grey", 0x808080}, {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C}, {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA}, {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD}, {"lightblue", 0xADD8E6}, {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF}, {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90}, {"lightgrey", 0xD3D3D3}, {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA}, {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899}, {"lightslategrey", 0x778899}, {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limegreen", 0x32CD32}, {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD}, {"mediumorchid", 0xBA55D3}, {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371}, {"mediumslateblue", 0x7B68EE}, {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC}, {"mediumvioletred", 0xC71585}, {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA}, {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5}, {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080}, {"oldlace", 0xFDF5E6}, {"olive", 0x808000}, {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500}, {"orangered", 0xFF4500}, {"orchid", 0xDA70D6}, {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE}, {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F}, {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD}, {"powderblue", 0xB0E0E6}, {"purple", 0x800080}, {"rebeccapurple", 0x663399},
    {"red", 0xFF0000}, {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D}, {"silver", 0xC0C0C0}, {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090}, {"slategrey", 0x708090}, {"snow", 0xFFFAFA}, {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4}, {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF}, {"whitesmoke", 0xF5F5F5}, {"yellow", 0xFFFF00}, {"yellowgreen", 0x9ACD32},
};
// clang-format on

constexpr std::array<std::string_view, 5> kPaintProperties{"fill", "stroke", "stop-color", "flood-color", "color"};

// The colon counts as part of a name so that a prefixed attribute such as x:fill is not taken for
// fill. The cast is needed because isalnum is undefined for negative char values.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }
// XML's white space, which has no vertical tab or form feed.
constexpr std::string_view kXmlBlanks = " \t\n\r";
bool IsSpace(char c) { return engine::Text::IsSpace(c, kXmlBlanks); }

engine::Color FromRgb(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
          static_cast<float>(rgb & 0xFF) / 255, 1};
}

// The buffer holds exactly the hash, six digits and the terminator. Alpha is not written, so a map
// can change the colour but not the opacity.
std::string Hex(engine::Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", engine::Color::Byte(c.r), engine::Color::Byte(c.g),
                engine::Color::Byte(c.b));
  return text;
}

// Expects the hash at index 0, which ParseColor has checked. The returned length counts it: 4 for
// #1a2, 7 for #11aa22.
std::optional<ParsedColor> ParseHex(std::string_view text) {
  size_t digits = 0;
  while (1 + digits < text.size() && std::isxdigit(static_cast<unsigned char>(text[1 + digits]))) ++digits;
  // Other lengths, such as the 4 or 8 digits of a colour with alpha, are refused, which leaves the
  // value as it was in the text.
  if (digits != 3 && digits != 6) return std::nullopt;
  uint32_t value = 0;
  std::from_chars(text.data() + 1, text.data() + 1 + digits, value, 16);
  if (digits == 3)  // each digit doubled: #1a2 is #11aa22
    value = ((value >> 8 & 0xF) * 0x11) << 16 | ((value >> 4 & 0xF) * 0x11) << 8 | (value & 0xF) * 0x11;
  return ParsedColor{FromRgb(value), 1 + digits};
}

// rgb(r, g, b) with numbers 0..255 or percentages, separated by commas or spaces.
std::optional<ParsedColor> ParseRgb(std::string_view text) {
  size_t close = text.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  // Skips the four characters of "rgb(". For rgb(255, 50%, 0) the bracket is at 15, the channels
  // become 1, 0.5 and 0, and the length is 16.
  std::string_view inside = text.substr(4, close - 4);
  std::array<float, 3> channel{};
  size_t i = 0;
  for (float& value : channel) {
    while (i < inside.size() && (IsSpace(inside[i]) || inside[i] == ',')) ++i;
    // from_chars does not skip leading blanks itself, hence the loop before it. It reports an
    // error when no number is left, so two channels are not enough.
    auto [end, error] = std::from_chars(inside.data() + i, inside.data() + inside.size(), value);
    if (error != std::errc()) return std::nullopt;
    i = static_cast<size_t>(end - inside.data());
    bool percent = i < inside.size() && inside[i] == '%';
    if (percent) ++i;
    value = percent ? value / 100 : value / 255;
  }
  while (i < inside.size() && IsSpace(inside[i])) ++i;
  // Anything after the third number, such as a slash and an alpha, refuses the whole colour rather
  // than dropping that part.
  if (i != inside.size()) return std::nullopt;
  return ParsedColor{{channel[0], channel[1], channel[2], 1}, close + 1};
}

// Reads letters up to the first other character, so "red !important" gives red with length 3 and
// the caller keeps the rest.
std::optional<ParsedColor> ParseName(std::string_view text) {
  size_t length = 0;
  while (length < text.size() && std::isalpha(static_cast<unsigned char>(text[length]))) ++length;
  std::string lower(text.substr(0, length));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = std::lower_bound(std::begin(kNamedColors), std::end(kNamedColors), lower,
                             [](const NamedColor& a, const std::string& b) { return a.name < b; });
  // lower_bound gives the first name not less than the text, which need not be equal: "none" lands
  // on "oldlace" and is refused here.
  if (it == std::end(kNamedColors) || it->name != lower) return std::nullopt;
  return ParsedColor{FromRgb(it->rgb), length};
}

// The value of a paint property starting at `at`: (begin, end) of the text after '=' and the
// quote, or after ':'. Empty when no paint property starts there.
std::optional<std::pair<size_t, size_t>> PaintValueAt(std::string_view svg, size_t at) {
  // A property must start at the beginning of a name, so the color inside stop-color and the fill
  // inside data-fill do not match.
  if (at > 0 && IsNameChar(svg[at - 1])) return std::nullopt;
  for (std::string_view property : kPaintProperties) {
    if (svg.substr(at, property.size()) != property) continue;
    size_t i = at + property.size();
    // A colon is let through although it is a name character, because in a style it separates the
    // property from its value.
    if (i < svg.size() && IsNameChar(svg[i]) && svg[i] != ':') continue;  // fill-opacity, stroke-width, ...
    while (i < svg.size() && IsSpace(svg[i])) ++i;
    if (i >= svg.size()) return std::nullopt;
    if (svg[i] == '=') {
      ++i;
      while (i < svg.size() && IsSpace(svg[i])) ++i;
      if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return std::nullopt;
      // Looks for the same kind of quote that opened the value, so the other kind may appear
      // inside. For fill="red" at 0 the result is (6, 9), the quotes left out.
      size_t end = svg.find(svg[i], i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      return std::pair{i + 1, end};
    }
    if (svg[i] == ':') {
      // A declaration has no closing mark of its own, so it ends at the first of these characters
      // or with the text. For fill:red;stroke:blue at 0 the result is (5, 8).
      size_t end = svg.find_first_of(";\"'}<\n", i + 1);
      return std::pair{i + 1, end == std::string_view::npos ? svg.size() : end};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// Replaces only the colour and keeps the blanks before it and the text after it: with a map to
// black, " red !important" becomes " #000000 !important".
std::string RecolorValue(std::string_view value, const ColorMap& map) {
  size_t begin = 0;
  while (begin < value.size() && IsSpace(value[begin])) ++begin;
  std::optional<ParsedColor> parsed = ParseColor(value.substr(begin));
  if (!parsed) return std::string(value);
  std::string out(value.substr(0, begin));
  out += Hex(map(parsed->color));
  out += value.substr(begin + parsed->length);
  return out;
}

// Where the rasteriser would paint black because nothing says otherwise: the root gets an
// explicit black fill, which its children inherit.
std::string WithExplicitFill(std::string_view svg) {
  size_t tag = svg.find("<svg");
  if (tag == std::string_view::npos) return std::string(svg);
  size_t close = svg.find('>', tag);
  if (close == std::string_view::npos) return std::string(svg);
  // Tries each position of the opening tag. The name is compared as well because a stroke or color
  // there does not set the fill; a fill in the tag's style attribute counts like one written as an
  // attribute.
  for (size_t i = tag; i < close; ++i)
    if (PaintValueAt(svg, i) && svg.substr(i, 4) == "fill") return std::string(svg);
  // The 4 is the length of "<svg", so <svg width="8"> becomes <svg fill="#000000" width="8">.
  // Recolor scans the result, so this black goes through the map like a written colour.
  std::string out(svg.substr(0, tag + 4));
  out += " fill=\"#000000\"";
  out += svg.substr(tag + 4);
  return out;
}

}  // namespace

// The colour must start at the first character; RecolorValue strips the blanks before calling.
// Text such as rgba(...) falls through to the names, where it is not found, and gives no colour.
std::optional<ParsedColor> ParseColor(std::string_view text) {
  if (text.starts_with('#')) return ParseHex(text);
  if (text.starts_with("rgb(")) return ParseRgb(text);
  return ParseName(text);
}

std::string Recolor(std::string_view original, const ColorMap& map) {
  std::string explicitFill = WithExplicitFill(original);
  // Only a view, so explicitFill must stay alive and unchanged until the scan ends.
  std::string_view svg = explicitFill;
  std::string out;
  out.reserve(svg.size() + 16);
  size_t i = 0;
  while (i < svg.size()) {
    char c = svg[i];
    // A cheap test that spares most characters the property search. These are the first letters of
    // the names in kPaintProperties; a property added there with another first letter must be
    // added here too.
    bool candidate = c == 'f' || c == 's' || c == 'c';
    std::optional<std::pair<size_t, size_t>> value = candidate ? PaintValueAt(svg, i) : std::nullopt;
    if (!value) {
      out += c;
      ++i;
      continue;
    }
    // Copies the property name, the separator and any opening quote unchanged.
    out += svg.substr(i, value->first - i);
    out += RecolorValue(svg.substr(value->first, value->second - value->first), map);
    // Goes on at the end of the old value, so the closing quote or semicolon is copied by the next
    // rounds and the colour just written is not mapped a second time.
    i = value->second;
  }
  return out;
}

}  // namespace gui::SvgRecolor

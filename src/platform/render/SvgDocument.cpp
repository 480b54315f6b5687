/*
 * Finds the root start tag of an SVG text by scanning for it, without a full XML parse, and works
 * out the image's size and view box from its attributes. Parse remembers where that tag lies in
 * the text; Resized cuts exactly that stretch out and puts a new tag in its place, leaving the
 * rest of the text byte for byte as it was. Both read the tag through the same attribute reader.
 */
#include "platform/render/SvgDocument.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "platform/engine/Text.h"

namespace render {

namespace {

// The views point into the tag's text, which must outlive them. The quote is kept because a value
// in single quotes may hold double ones, and the reverse, so it has to be written back with its
// own.
struct Attribute {
  std::string_view name;
  std::string_view value;
  char quote = '"';
};

using engine::Text::IsSpace;

// The attributes of a start tag's inside ("svg a='1' b=\"2\"").
std::vector<Attribute> ReadAttributes(std::string_view tag) {
  std::vector<Attribute> attributes;
  size_t i = 0;
  while (i < tag.size() && !IsSpace(tag[i])) ++i;  // the element name
  while (i < tag.size()) {
    while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
    size_t nameBegin = i;
    while (i < tag.size() && tag[i] != '=' && !IsSpace(tag[i])) ++i;
    std::string_view name = tag.substr(nameBegin, i - nameBegin);
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    // A name without "=" is kept with an empty value and the default quote, so Resized writes it
    // as name="".
    if (i >= tag.size() || tag[i] != '=') {
      if (!name.empty()) attributes.push_back({name, {}});
      continue;
    }
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    // An unquoted or unclosed value ends the reading; the attributes found before it are still
    // returned.
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) break;
    char quote = tag[i++];
    size_t valueEnd = tag.find(quote, i);
    if (valueEnd == std::string_view::npos) break;
    attributes.push_back({name, tag.substr(i, valueEnd - i), quote});
    i = valueEnd + 1;
  }
  return attributes;
}

// A length in user units: plain numbers and "px"; anything else (%, mm, em) is not read.
std::optional<float> Length(std::string_view text) {
  text = engine::Text::Trim(text);
  if (text.ends_with("px")) text.remove_suffix(2);
  if (text.empty()) return std::nullopt;
  std::string copy(text);
  char* end = nullptr;
  float value = std::strtof(copy.c_str(), &end);
  // The whole text must be a number, so "50%" fails at the percent sign. Written as !(value > 0),
  // the test turns away NaN along with zero and negatives.
  if (end != copy.c_str() + copy.size() || !(value > 0)) return std::nullopt;
  return value;
}

std::vector<float> Numbers(std::string_view text) {
  std::string copy(text);
  for (char& c : copy)
    if (c == ',') c = ' ';
  std::vector<float> numbers;
  const char* p = copy.c_str();
  char* end = nullptr;
  // strtof leaves end at p when it can read nothing more, which ends the loop at the end of the
  // text or at the first thing that is no number.
  for (float v = std::strtof(p, &end); end != p; v = std::strtof(p, &end)) {
    numbers.push_back(v);
    p = end;
  }
  return numbers;
}

std::string Number(float value) {
  char buffer[32];
  // Gives the shortest digits that read back as the same float, with a point whatever the locale.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "0";
}

}  // namespace

SvgDocument::SvgDocument(std::string text, size_t tagBegin, size_t tagEnd, engine::Vec2 size, std::string viewBox)
    : text_(std::move(text)), tagBegin_(tagBegin), tagEnd_(tagEnd), size_(size), viewBox_(std::move(viewBox)) {}

std::optional<SvgDocument> SvgDocument::Parse(std::string text) {
  size_t begin = 0;
  for (;; ++begin) {
    begin = text.find("<svg", begin);
    if (begin == std::string::npos) return std::nullopt;
    // Passes over longer element names that merely begin with "<svg"; the search then resumes one
    // byte on.
    char next = begin + 4 < text.size() ? text[begin + 4] : '\0';
    if (IsSpace(next) || next == '>' || next == '/') break;
  }
  size_t end = text.find('>', begin);
  if (end == std::string::npos) return std::nullopt;

  std::optional<float> width, height;
  std::string viewBox;
  for (const Attribute& a : ReadAttributes(std::string_view(text).substr(begin + 1, end - begin - 1))) {
    if (a.name == "width") width = Length(a.value);
    if (a.name == "height") height = Length(a.value);
    if (a.name == "viewBox") viewBox = a.value;
  }
  std::vector<float> box = Numbers(viewBox);
  bool boxUsable = box.size() == 4 && box[2] > 0 && box[3] > 0;
  // An unusable box counts as none, so that one is made from the size below.
  if (!boxUsable) viewBox.clear();
  // Each side falls back on its own: width="50%" with the box "0 0 24 16" gives 24, while a
  // readable height is kept.
  if (!width) width = boxUsable ? std::optional(box[2]) : std::nullopt;
  if (!height) height = boxUsable ? std::optional(box[3]) : std::nullopt;
  if (!width || !height) return std::nullopt;
  if (viewBox.empty()) viewBox = "0 0 " + Number(*width) + " " + Number(*height);
  return SvgDocument(std::move(text), begin, end, {*width, *height}, std::move(viewBox));
}

std::string SvgDocument::Resized(int width, int height) const {
  std::string tag = "<svg";
  std::string_view inside = std::string_view(text_).substr(tagBegin_ + 1, tagEnd_ - tagBegin_ - 1);
  bool selfClosing = inside.ends_with('/');
  for (const Attribute& a : ReadAttributes(inside)) {
    // These are written anew below, and an attribute given twice would make the tag invalid XML.
    if (a.name == "width" || a.name == "height" || a.name == "viewBox" || a.name == "preserveAspectRatio") continue;
    tag.append(" ").append(a.name).append(1, '=').append(1, a.quote).append(a.value).append(1, a.quote);
  }
  tag += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"" + viewBox_ +
         "\" preserveAspectRatio=\"none\"";
  tag += selfClosing ? "/>" : ">";
  return text_.substr(0, tagBegin_) + tag + text_.substr(tagEnd_ + 1);
}

}  // namespace render

/*
 * Turns the text of one table cell into a number, a bool, a list or a BigNumber, keeping nothing
 * between calls. Plain numbers go straight to ConvertUtil, and the list readers pass the
 * single-value readers to ReadList, so an element obeys the same rules as a cell of its own. The
 * two halves of a big number are parsed here with from_chars instead, under slightly different
 * rules.
 */
#include "config/CSVCellReader.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/engine/Text.h"
#include "ui/ConvertUtil.h"

namespace {

using ConvertUtil::FormatError;
using ConvertUtil::OverflowError;

using engine::Text::Quoted;
// C's blanks, which the game's number and bool readings allow around a value.
using engine::Text::Trim;

// Empty pieces are kept and handed to `read`, which decides their fate: "1##3" has three elements
// and "1#" two, so a long list reads the gap as 0 while an int list throws.
template <class Element, class Read>
std::vector<Element> ReadList(std::string_view value, Read read) {
  std::vector<Element> list;
  // Without this return the loop would read "" once as an element instead of giving an empty list.
  if (value.empty()) return list;
  size_t start = 0;
  while (true) {
    const size_t mark = value.find('#', start);
    list.push_back(read(value.substr(start, mark == std::string_view::npos ? std::string_view::npos : mark - start)));
    if (mark == std::string_view::npos) return list;
    start = mark + 1;
  }
}

// from_chars reads no leading '+', which the game's numbers may carry.
std::string_view WithoutPlus(std::string_view text) {
  // "+5" becomes "5", but "+-5" keeps its plus so that from_chars rejects it rather than reading
  // -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

// `text` is the part to parse; `cell` is the whole cell, passed along only for the error messages.
double ReadMantissa(std::string_view cell, std::string_view text) {
  text = WithoutPlus(Trim(text));
  double mantissa = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mantissa);
  // Tested before the general check, which would otherwise report a range error as a format error.
  if (error == std::errc::result_out_of_range) throw OverflowError(Quoted(cell) + " has a mantissa outside a double");
  // from_chars also spells out infinity and NaN; a table never means those.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(mantissa))
    throw FormatError(Quoted(cell) + " has no number before its '#'");
  return mantissa;
}

int32_t ReadUnits(std::string_view cell, std::string_view text) {
  text = WithoutPlus(Trim(text));
  int32_t units = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), units);
  if (error == std::errc::result_out_of_range)
    throw OverflowError(Quoted(cell) + " has units outside a 32-bit integer");
  // from_chars stops at the first character it can't use, so `end` must reach the end of the text:
  // "2.5" stops at the point and fails here, whereas GetIntNum would round it.
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw FormatError(Quoted(cell) + " has no whole number of units after its '#'");
  return units;
}

// Folds only `text`, and only A to Z, so `word` must be given in lowercase.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

int32_t CSVCellReader::GetIntNum(std::string_view value) { return ConvertUtil::Str2Int(value); }
int64_t CSVCellReader::GetLongNum(std::string_view value) { return ConvertUtil::Str2Long(value); }
double CSVCellReader::GetDoubleNum(std::string_view value) { return ConvertUtil::Str2Double(value); }
float CSVCellReader::GetFloatNum(std::string_view value) { return ConvertUtil::Str2Float(value); }

bool CSVCellReader::GetBoolValue(std::string_view value) {
  std::string_view word = Trim(value);
  if (EqualsIgnoringCase(word, "true")) return true;
  if (EqualsIgnoringCase(word, "false")) return false;
  // Numbers such as "1" and "0" end here too, as does an empty cell.
  throw FormatError(Quoted(value) + " is not True or False");
}

std::vector<int32_t> CSVCellReader::GetIntListNum(std::string_view value) {
  return ReadList<int32_t>(value, GetIntNum);
}
std::vector<int64_t> CSVCellReader::GetLongListNum(std::string_view value) {
  return ReadList<int64_t>(value, GetLongNum);
}
std::vector<double> CSVCellReader::GetDoubleListNum(std::string_view value) {
  return ReadList<double>(value, GetDoubleNum);
}
std::vector<float> CSVCellReader::GetFloatListNum(std::string_view value) {
  return ReadList<float>(value, GetFloatNum);
}
std::vector<bool> CSVCellReader::GetBoolListNum(std::string_view value) { return ReadList<bool>(value, GetBoolValue); }

BigNumber CSVCellReader::GetBigNumber(std::string_view value) {
  if (value.empty()) return BigNumber();
  const size_t mark = value.find('#');
  if (mark == std::string_view::npos) throw FormatError(Quoted(value) + " is not a big number (mantissa#units)");
  // For "1#2#3" this is "2#3", and the second mark rejects the cell.
  const std::string_view unitsText = value.substr(mark + 1);
  if (unitsText.find('#') != std::string_view::npos)
    throw FormatError(Quoted(value) + " is not a big number (mantissa#units)");
  BigNumber number;
  // C++ leaves the order of the two reads open, so when both halves are bad either error may be
  // the one thrown.
  number.SetNumber(ReadMantissa(value, value.substr(0, mark)), ReadUnits(value, unitsText));
  return number;
}

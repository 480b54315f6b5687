/*
 * Turns a text request into lines of coloured runs with their positions. Markup is parsed first,
 * so everything after it works on byte ranges of the plain text; Wrapper cuts that into lines for
 * one font size, and Build tries smaller sizes when the request asks to shrink, drops lines beyond
 * the limits, then splits each line by colour and aligns it. Widths and fitting lengths come from
 * the shared FontLibrary, while the places where a line may break depend on the text alone.
 */
#include "platform/render/TextLayout.h"

#include <linebreak.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "platform/render/FontLibrary.h"
#include "platform/render/Markup.h"

namespace render {

namespace {

struct Range {
  size_t begin = 0, end = 0;
};

// Steps over UTF-8 continuation bytes (10xxxxxx). It moves at least one byte even in malformed
// text, so the loops built on it end.
size_t NextCharacter(std::string_view text, size_t i) {
  ++i;
  while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Expects `i` at a character's first byte; bytes past the end read as 0. For E3 82 A2 the parts
// are 3 << 12, 2 << 6 and 0x22, which make 0x30A2.
uint32_t CodePointAt(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
  uint32_t c = byte(i);
  if (c < 0x80) return c;
  if ((c & 0xE0) == 0xC0) return ((c & 0x1F) << 6) | (byte(i + 1) & 0x3F);
  if ((c & 0xF0) == 0xE0) return ((c & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
  return ((c & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) | (byte(i + 3) & 0x3F);
}

// Characters of scripts written without spaces.
bool IsWide(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// Katakana letters, the long-vowel mark and the small forms included (not the middle dot, which
// separates words).
bool IsKatakana(uint32_t c) {
  return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

// What Japanese typesetting keeps from starting a line, beyond the general rules: the small kana
// and the long-vowel mark.
bool IsSmallKanaOrLongVowel(uint32_t c) {
  switch (c) {
    case 0x3041:
    case 0x3043:
    case 0x3045:
    case 0x3047:
    case 0x3049:
    case 0x3063:
    case 0x3083:
    case 0x3085:
    case 0x3087:
    case 0x308E:
    case 0x3095:
    case 0x3096:
    case 0x30A1:
    case 0x30A3:
    case 0x30A5:
    case 0x30A7:
    case 0x30A9:
    case 0x30C3:
    case 0x30E3:
    case 0x30E5:
    case 0x30E7:
    case 0x30EE:
    case 0x30F5:
    case 0x30F6:
    case 0x30FC:
    case 0xFF70: return true;
    default: return (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF67 && c <= 0xFF6F);
  }
}

// Where a line may start in `text` (byte offsets): the Unicode line-breaking rules, with the
// Japanese strictness on top, which only bites in text that holds kana.
std::vector<bool> BreakOpportunities(std::string_view text) {
  static std::once_flag initialised;
  std::call_once(initialised, init_linebreak);
  std::vector<char> rule(text.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), nullptr, rule.data());
  // One entry more than the text has bytes, so that the text's end can be looked up too; it stays
  // false.
  std::vector<bool> allowed(text.size() + 1, false);
  uint32_t previous = 0;
  for (size_t i = 0; i < text.size(); i = NextCharacter(text, i)) {
    uint32_t c = CodePointAt(text, i);
    bool strict = IsSmallKanaOrLongVowel(c) || (IsKatakana(previous) && IsKatakana(c));
    // The library tells at a character's last byte whether a break may follow it, while this table
    // tells whether a line may start at `i`, hence the entry before. Bytes inside a character stay
    // false.
    allowed[i] = i > 0 && rule[i - 1] == LINEBREAK_ALLOWBREAK && !strict;
    previous = c;
  }
  return allowed;
}

// Keeps views of the text and the font name, so both must outlive it. Offsets here count from the
// start of the whole text, not of the paragraph, which lets `breaks_` be indexed directly.
class Wrapper {
 public:
  Wrapper(std::string_view text, std::string_view font, int size, float maxWidth)
      : text_(text), font_(font), size_(size), maxWidth_(maxWidth), breaks_(BreakOpportunities(text)) {}

  std::vector<Range> Lines() {
    std::vector<Range> lines;
    if (text_.empty()) return lines;
    size_t start = 0;
    while (true) {
      size_t newline = text_.find('\n', start);
      size_t end = newline == std::string_view::npos ? text_.size() : newline;
      Paragraph(start, end, lines);
      // Leaving only here, after the last paragraph is handled, means a text ending in a newline
      // also passes on the empty range after it.
      if (newline == std::string_view::npos) break;
      start = newline + 1;
    }
    return lines;
  }

 private:
  int Width(size_t begin, size_t end) const {
    return FontLibrary::Shared().TextWidth(font_, size_, text_.substr(begin, end - begin));
  }

  void Paragraph(size_t begin, size_t end, std::vector<Range>& lines) const {
    if (maxWidth_ <= 0 || Width(begin, end) <= maxWidth_) {
      lines.push_back(Trimmed(begin, end));
      return;
    }
    // Marks where this paragraph's lines begin, so that the last step never pulls a word out of
    // the paragraph before.
    size_t first = lines.size();
    size_t pos = begin;
    while (pos < end) {
      size_t fit = pos + FontLibrary::Shared().FittingBytes(font_, size_, text_.substr(pos, end - pos),
                                                            static_cast<int>(maxWidth_));
      if (fit >= end) {
        lines.push_back(Trimmed(pos, end));
        break;
      }
      size_t cut = LastBreak(pos, fit);
      // LastBreak gives 0 for none, which is never past `pos`. When not even one character fits, a
      // whole one is taken anyway; otherwise `pos` would stand still and the loop never end.
      if (cut <= pos) cut = fit > pos ? fit : NextCharacter(text_, pos);  // one long word: break inside it
      lines.push_back(Trimmed(pos, cut));
      pos = cut;
      while (pos < end && text_[pos] == ' ') ++pos;
    }
    if (lines.size() >= first + 2) AvoidLoneLastWord(lines[lines.size() - 2], lines.back());
  }

  // The last place in (pos, fit] where a line may start; 0 when there is none. Spaces right
  // after `fit` hang off the line's end, so the break after them counts too.
  size_t LastBreak(size_t pos, size_t fit) const {
    while (fit < text_.size() && text_[fit] == ' ') ++fit;
    for (size_t i = fit; i > pos; --i)
      if (breaks_[i]) return i;
    return 0;
  }

  // A last line of one word under a fuller one reads as an afterthought ("more!"): where the
  // last line has room, the word before it comes down too. Text written without spaces stays as
  // it broke.
  void AvoidLoneLastWord(Range& previous, Range& last) const {
    // A break inside the last line means it already has more than one word.
    for (size_t i = last.begin; i < last.end; i = NextCharacter(text_, i))
      if ((i > last.begin && breaks_[i]) || IsWide(CodePointAt(text_, i))) return;
    // The search starts one byte before the previous line's end to miss the break that made the
    // last line. With "one two" above "more!", the cut falls at 4, and the lines become "one" and
    // "two more!" if the latter fits.
    size_t cut = LastBreak(previous.begin, previous.end - 1);
    if (cut == 0) return;
    Range moved = Trimmed(cut, last.end);
    if (Width(moved.begin, moved.end) > maxWidth_) return;
    previous = Trimmed(previous.begin, cut);
    last = moved;
  }

  Range Trimmed(size_t begin, size_t end) const {
    while (end > begin && text_[end - 1] == ' ') --end;
    return {begin, end};
  }

  std::string_view text_;
  std::string_view font_;
  int size_;
  float maxWidth_;
  std::vector<bool> breaks_;  // by byte: a line may start here
};

struct Attempt {
  std::vector<Range> lines;
  float pitch = 0;
  float height = 0;
};

Attempt Wrap(std::string_view text, const TextRequest& request, int size) {
  Attempt attempt;
  attempt.lines = Wrapper(text, request.font, size, request.maxWidth).Lines();
  attempt.pitch = static_cast<float>(FontLibrary::Shared().Metrics(request.font, size).lineHeight + request.spacingY);
  auto count = static_cast<float>(attempt.lines.size());
  // Spacing lies between lines only, so the last one's is taken off: three lines of height 20 with
  // spacing 4 have a pitch of 24 and take 68.
  attempt.height = count > 0 ? count * attempt.pitch - static_cast<float>(request.spacingY) : 0;
  return attempt;
}

bool FitsLimits(const Attempt& attempt, const TextRequest& request) {
  if (request.maxLines > 0 && static_cast<int>(attempt.lines.size()) > request.maxLines) return false;
  // The small allowance keeps float rounding from rejecting a text that fills the height exactly.
  return request.maxHeight <= 0 || attempt.height <= request.maxHeight + 0.01f;
}

// Lines kept within the limits; at least one.
size_t KeptLines(const Attempt& attempt, const TextRequest& request) {
  size_t keep = attempt.lines.size();
  if (request.maxLines > 0) keep = std::min(keep, static_cast<size_t>(request.maxLines));
  if (request.maxHeight > 0 && attempt.pitch > 0) {
    float spacing = static_cast<float>(request.spacingY);
    // Solves the height formula for the count, adding back the spacing the last line lacks: (68 +
    // 4) / 24 gives 3 lines. The allowance matches the one in FitsLimits, so the two agree on an
    // exact fit.
    auto byHeight = static_cast<size_t>((request.maxHeight + spacing + 0.01f) / attempt.pitch);
    keep = std::min(keep, std::max<size_t>(byHeight, 1));
  }
  return std::min(keep, attempt.lines.size());
}

}  // namespace

TextLayout TextLayout::Build(const TextRequest& request) {
  Markup::Parsed parsed =
      request.markup ? Markup::Parse(request.text, request.color) : Markup::Parsed{std::string(request.text), {}};
  // Without markup a single span covers the text, so the run-building loop below serves both
  // cases.
  if (!request.markup && !parsed.text.empty()) parsed.spans.push_back({0, parsed.text.size(), request.color});
  // A view into `parsed`, which therefore must not change until the lines are built.
  std::string_view plain = parsed.text;

  TextLayout layout;
  layout.fontSize_ = std::max(1, request.fontSize);
  Attempt attempt = Wrap(plain, request, layout.fontSize_);
  if (request.fit == TextFit::Shrink && !FitsLimits(attempt, request)) {
    // The largest size that fits; sizes that fit are assumed to stay fitting below it.
    int low = 1, high = layout.fontSize_ - 1;
    // Size 1 is the fallback, taken even when it breaks the limits too; the lines are then cut
    // below.
    Attempt best = Wrap(plain, request, 1);
    int bestSize = 1;
    // Halves the range each time: from 20, the first trial is 10, then 15 if that fits or 5 if
    // not. The last size that fitted is kept along with its lines, so nothing is wrapped again.
    while (low <= high) {
      int middle = (low + high) / 2;
      Attempt trial = Wrap(plain, request, middle);
      if (FitsLimits(trial, request)) {
        best = std::move(trial), bestSize = middle;
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
    attempt = std::move(best);
    layout.fontSize_ = bestSize;
  }
  // Judged before any line is dropped, so it tells whether the whole text fitted, not what is left
  // of it.
  layout.fits_ = FitsLimits(attempt, request);
  if (request.fit != TextFit::Free && !layout.fits_) attempt.lines.resize(KeptLines(attempt, request));

  FontLibrary& fonts = FontLibrary::Shared();
  layout.linePitch_ = attempt.pitch;
  float widest = 0;
  for (const Range& range : attempt.lines) {
    TextLine line;
    line.width = static_cast<float>(
        fonts.TextWidth(request.font, layout.fontSize_, plain.substr(range.begin, range.end - range.begin)));
    for (const Markup::Span& span : parsed.spans) {
      size_t begin = std::max(span.begin, range.begin), end = std::min(span.end, range.end);
      if (begin >= end) continue;
      float x = begin == range.begin
                    ? 0.0f
                    : static_cast<float>(fonts.TextWidth(request.font, layout.fontSize_,
                                                         plain.substr(range.begin, begin - range.begin)));
      line.runs.push_back({std::string(plain.substr(begin, end - begin)), span.color, x});
    }
    widest = std::max(widest, line.width);
    layout.lines_.push_back(std::move(line));
  }
  auto count = static_cast<float>(layout.lines_.size());
  // Worked out again from the lines kept, since the attempt's height still counts the dropped
  // ones.
  layout.printedSize_ = {widest, count > 0 ? count * attempt.pitch - static_cast<float>(request.spacingY) : 0};

  // Without a width limit, lines are aligned against the widest of them.
  float block = request.maxWidth > 0 ? request.maxWidth : widest;
  for (TextLine& line : layout.lines_) {
    float offset = request.alignment == TextAlignment::Center  ? (block - line.width) / 2
                   : request.alignment == TextAlignment::Right ? block - line.width
                                                               : 0;
    for (TextRun& run : line.runs) run.x += offset;
  }
  return layout;
}

// Gives the text as laid out: wrapped lines are joined by newlines, and dropped lines and the
// spaces trimmed at breaks are absent.
std::string TextLayout::PlainText() const {
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i) text += '\n';
    for (const TextRun& run : lines_[i].runs) text += run.text;
  }
  return text;
}

}  // namespace render

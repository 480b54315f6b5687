// The colour markup of labels: tags become colours (tinting the label's own), nest, and
// anything that is not a colour tag stays text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Markup.h"

namespace {

using engine::Color;
using render::Markup::Span;

// Parses marked-up strings against a white label and compares the plain text with its coloured
// spans, then repeats with a tinted label. White leaves tag colours as they are, so the table
// shows the nesting alone.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

struct MarkupCase {
  std::string source;
  std::string text;
  std::vector<Span> spans;
};

TEST(MarkupTest, TagsBecomeColouredSpansAndEverythingElseStaysText) {
  // Spans are half-open byte ranges in the stripped text, not character counts: the two characters
  // 日本 take 6 bytes in UTF-8, so their span is 0 to 6. Eight digits add an alpha, 80 being 128 of
  // 255. A closing tag returns to the colour outside it, and a surplus one is removed without
  // effect.
  const std::vector<MarkupCase> cases = {
      {"plain", "plain", {{0, 5, kWhite}}},
      {"", "", {}},
      {"a[FF0000]b[-]c", "abc", {{0, 1, kWhite}, {1, 2, kRed}, {2, 3, kWhite}}},
      {"[ff0000]x[00FF00]y[-]z[-]w", "xyzw", {{0, 1, kRed}, {1, 2, kGreen}, {2, 3, kRed}, {3, 4, kWhite}}},
      {"[FF000080]half", "half", {{0, 4, {1, 0, 0, 128 / 255.0f}}}},
      {"[FF0000]open to the end", "open to the end", {{0, 15, kRed}}},
      {"[-]extra [-] pops", "extra  pops", {{0, 11, kWhite}}},
      {"[b]bold[/b] [12] [GG0000] [FF0000", "[b]bold[/b] [12] [GG0000] [FF0000", {{0, 33, kWhite}}},
      {"[FF0000][-]", "", {}},
      {"[FF0000]a[FF0000]b", "ab", {{0, 2, kRed}}},  // neighbours of one colour merge
      {"[FF0000]日本[-]語", "日本語", {{0, 6, kRed}, {6, 9, kWhite}}},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.source);
    render::Markup::Parsed parsed = render::Markup::Parse(c.source, kWhite);
    EXPECT_EQ(parsed.text, c.text);
    EXPECT_EQ(parsed.spans, c.spans);
    EXPECT_EQ(render::Markup::Strip(c.source), c.text);
  }
}

TEST(MarkupTest, TagColoursTintTheLabelsColour) {
  // Channels are multiplied: red (1, 0, 0, 1) times this label gives (0.5, 0, 0, 0.5), so a faded
  // label fades its tags too.
  Color label{0.5f, 1, 1, 0.5f};
  render::Markup::Parsed parsed = render::Markup::Parse("a[FF0000]b", label);
  ASSERT_EQ(parsed.spans.size(), 2u);
  EXPECT_EQ(parsed.spans[0].color, label);
  EXPECT_EQ(parsed.spans[1].color, (Color{0.5f, 0, 0, 0.5f}));
}

}  // namespace

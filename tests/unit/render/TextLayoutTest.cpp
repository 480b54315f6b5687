// Text layout in UI units: wrapping by the line-breaking rules (at spaces, between CJK
// characters, with the Japanese strictness), no lone last word, shrinking or clamping to the
// limits, alignment, and the coloured runs of the markup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"

namespace {

using render::TextFit;
using render::TextLayout;
using render::TextRequest;

// Joins the runs of each line, so a test can compare the line breaks without regard to colours or
// positions.
std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const render::TextLine& line : layout.Lines()) {
    std::string text;
    for (const render::TextRun& run : line.runs) text += run.text;
    lines.push_back(text);
  }
  return lines;
}

// The size is fixed at 40, and the tests measure their widths at 40 as well; changing one without
// the other would move the expected breaks. A maxWidth of 0 sets no limit.
TextRequest Request(std::string_view text, float maxWidth, TextFit fit = TextFit::Free) {
  TextRequest request;
  request.text = text;
  request.fontSize = 40;
  request.maxWidth = maxWidth;
  request.fit = fit;
  return request;
}

TEST(TextLayoutTest, TheDefaultFontCoversLatinAndJapanese) {
  render::FontLibrary& fonts = render::FontLibrary::Shared();
  ASSERT_TRUE(fonts.IsAvailable("")) << "no default font: install fonts-ipafont-gothic";
  EXPECT_GT(fonts.TextWidth("", 40, "Idle"), 0);
  EXPECT_GT(fonts.TextWidth("", 40, "日本語"), fonts.TextWidth("", 40, "日本"));
  EXPECT_GE(fonts.Metrics("", 40).lineHeight, 40);
}

// The font library is shared by the whole process, so the default must be put back before the test
// ends, or later tests would measure every text as 0 wide. The checks made while the font is
// missing are EXPECTs, which do not return early and skip that.
TEST(TextLayoutTest, ASetFontFileReplacesTheDefaultAndAMissingOneIsReported) {
  render::FontLibrary& fonts = render::FontLibrary::Shared();
  std::filesystem::path found = fonts.FileFor("");
  ASSERT_FALSE(found.empty());
  fonts.SetDefaultFontFile("/no/such/font.ttf");
  engine::LogCapture log;
  EXPECT_FALSE(fonts.IsAvailable(""));
  EXPECT_EQ(fonts.TextWidth("", 40, "Idle"), 0);
  EXPECT_EQ(TextLayout::Build(Request("Idle", 0)).Lines().size(), 1u) << "layout goes on, measuring nothing";
  EXPECT_TRUE(log.Contains("no font found"));
  fonts.SetDefaultFontFile(found);
  EXPECT_EQ(fonts.FileFor(""), found);
  // An empty path drops the set file and returns to the library's own choice of font.
  fonts.SetDefaultFontFile({});
  EXPECT_TRUE(fonts.IsAvailable(""));
}

TEST(TextLayoutTest, LongTextWrapsAtSpacesAndLongWordsBreakInside) {
  render::FontLibrary& fonts = render::FontLibrary::Shared();
  // The limit is the measured width of the wanted first line plus one unit of slack, so "strength
  // max" fits and the next word does not.
  float width = static_cast<float>(fonts.TextWidth("", 40, "strength max"));
  TextLayout layout = TextLayout::Build(Request("strength max up level", width + 1));
  EXPECT_EQ(Lines(layout), (std::vector<std::string>{"strength max", "up level"}));
  // The space at the break is dropped and a newline stands in its place.
  EXPECT_EQ(layout.PlainText(), "strength max\nup level");
  for (const render::TextLine& line : layout.Lines()) EXPECT_LE(line.width, width + 1);
  EXPECT_FLOAT_EQ(layout.PrintedSize().y, 2 * layout.LinePitch());

  // One repeated letter, so the break points do not depend on the face's letter widths.
  TextLayout narrow = TextLayout::Build(Request("mmmmmmmmmm", static_cast<float>(fonts.TextWidth("", 40, "mmmm"))));
  // Ten letters at four to a line give 4, 4 and 2. The limit has no slack here, so a line exactly
  // as wide as the limit must still fit.
  EXPECT_EQ(Lines(narrow), (std::vector<std::string>{"mmmm", "mmmm", "mm"}));
  // With no width limit, only the newline in the text breaks it.
  EXPECT_EQ(Lines(TextLayout::Build(Request("one\ntwo", 0))), (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(TextLayout::Build(Request("", 100)).Lines().empty());
}

TEST(TextLayoutTest, JapaneseWrapsBetweenCharacters) {
  render::FontLibrary& fonts = render::FontLibrary::Shared();
  // Room for two characters, so the six of the text make three lines without any space to break
  // at.
  float twoWide = static_cast<float>(fonts.TextWidth("", 40, "日本"));
  TextLayout layout = TextLayout::Build(Request("日本語の文章", twoWide + 1));
  EXPECT_EQ(Lines(layout), (std::vector<std::string>{"日本", "語の", "文章"}));
}

// At every width from the longest word up, no line starts with a closing mark, a small kana or
// the long-vowel mark, and no katakana word is cut.
TEST(TextLayoutTest, JapaneseLinesKeepTheStrictRules) {
  render::FontLibrary& fonts = render::FontLibrary::Shared();
  const std::vector<std::string> forbiddenStarts = {"！", "。", "、", "ー", "ょ", "っ", "ッ", "ャ", "ィ"};
  const std::vector<std::string> katakanaWords = {"トレーニング", "パワー", "スピード", "ボタン"};
  const char* texts[] = {
      "トレーニングしよう！ちょっと休んでパワーを回復。",
      "タップでスピードアップ！コインボタンを押して、きょうもがんばろう。",
  };
  float one = static_cast<float>(fonts.TextWidth("", 40, "日"));
  for (const char* text : texts) {
    // Widths stay below that of the whole text, so each layout has to break at least once. Half a
    // character per step moves the breaks through many positions.
    float full = static_cast<float>(fonts.TextWidth("", 40, text));
    // From the widest unit that may not break (スピードアップ！, eight characters) up.
    for (float width = 8 * one + 1; width < full; width += one / 2) {
      std::vector<std::string> lines = Lines(TextLayout::Build(Request(text, width)));
      std::string joined;
      for (const std::string& line : lines) joined += line;
      // The lines put together must give the text back, so a mark cannot pass the checks below by
      // being dropped.
      ASSERT_EQ(joined, text) << "width " << width;
      // Starts at the second line, as the first one begins where the text does and not at a break.
      for (size_t i = 1; i < lines.size(); ++i) {
        for (const std::string& mark : forbiddenStarts)
          EXPECT_FALSE(lines[i].starts_with(mark)) << "width " << width << ": line " << i << " " << lines[i];
        // These characters take three bytes each in UTF-8, so cuts are tried every three bytes:
        // ボタン, nine bytes long, is tried at 3 and 6. A word counts as cut when one line ends with
        // its head and the next starts with its tail.
        for (const std::string& word : katakanaWords)
          for (size_t cut = 3; cut < word.size(); cut += 3)
            EXPECT_FALSE(lines[i - 1].ends_with(word.substr(0, cut)) && lines[i].starts_with(word.substr(cut)))
                << "width " << width << ": " << word << " cut as " << lines[i - 1] << " | " << lines[i];
      }
    }
  }
}

TEST(TextLayoutTest, ALoneLastWordTakesTheWordBeforeItWhereTheLineHasRoom) {
  render::FontLibrary& fonts = render::FontLibrary::Shared();
  // Everything but "more!" fits on the first line, so filling it to the end would leave that word
  // alone; "earn" has to move down to it.
  float room = static_cast<float>(fonts.TextWidth("", 40, "Tap the coin button to earn")) + 1;
  EXPECT_EQ(Lines(TextLayout::Build(Request("Tap the coin button to earn more!", room))),
            (std::vector<std::string>{"Tap the coin button to", "earn more!"}));
  // "level more!" is wider than the label: the word stays alone.
  float tight = static_cast<float>(fonts.TextWidth("", 40, "up level")) + 1;
  EXPECT_EQ(Lines(TextLayout::Build(Request("up level more!", tight))),
            (std::vector<std::string>{"up level", "more!"}));
  // A line of one word above gives nothing away.
  float word = static_cast<float>(fonts.TextWidth("", 40, "strength")) + 1;
  EXPECT_EQ(Lines(TextLayout::Build(Request("strength max", word))), (std::vector<std::string>{"strength", "max"}));
}

TEST(TextLayoutTest, ShrinkFindsTheLargestSizeThatFitsAndClampDropsLines) {
  std::string text = "Tap the coin button to earn coins faster";
  TextRequest shrink = Request(text, 300, TextFit::Shrink);
  shrink.maxHeight = 100;
  TextLayout shrunk = TextLayout::Build(shrink);
  EXPECT_LT(shrunk.FontSize(), 40);
  EXPECT_TRUE(shrunk.Fits());
  EXPECT_LE(shrunk.PrintedSize().y, 100);
  TextRequest oneBigger = shrink;
  // Laid out with Free, the text keeps this size instead of shrinking again. If it were still
  // within the height, Shrink would have stopped a size too early.
  oneBigger.fontSize = shrunk.FontSize() + 1;
  oneBigger.fit = TextFit::Free;
  EXPECT_GT(TextLayout::Build(oneBigger).PrintedSize().y, 100) << "one size up no longer fits";

  TextRequest clamp = Request(text, 300, TextFit::Clamp);
  clamp.maxHeight = 100;
  TextLayout clamped = TextLayout::Build(clamp);
  EXPECT_EQ(clamped.FontSize(), 40);
  EXPECT_FALSE(clamped.Fits());
  // The division is cut to whole lines: at a pitch of 45, 100 / 45 gives 2. The remaining lines
  // are dropped, which is why Fits is false while the font size stays at 40.
  EXPECT_EQ(clamped.Lines().size(), static_cast<size_t>(100 / clamped.LinePitch()));
  EXPECT_TRUE(text.starts_with(Lines(clamped).front()));

  // No height is set here, so the single line and the width of 300 are what force the size down.
  TextRequest oneLine = Request(text, 300, TextFit::Shrink);
  oneLine.maxLines = 1;
  TextLayout single = TextLayout::Build(oneLine);
  EXPECT_EQ(single.Lines().size(), 1u);
  EXPECT_LE(single.PrintedSize().x, 300);
}

TEST(TextLayoutTest, LinesAlignInsideTheWidthAndRunsCarryTheirColours) {
  TextRequest request = Request("[FF0000]99[-] coins", 400);
  // The markup replaces red, green and blue but not the alpha: the 0.5 set here must show up in
  // the red run's colour as well.
  request.color = {1, 1, 1, 0.5f};
  request.alignment = render::TextAlignment::Right;
  TextLayout layout = TextLayout::Build(request);
  ASSERT_EQ(layout.Lines().size(), 1u);
  const render::TextLine& line = layout.Lines()[0];
  ASSERT_EQ(line.runs.size(), 2u);
  EXPECT_EQ(line.runs[0].text, "99");
  EXPECT_EQ(line.runs[0].color, (engine::Color{1, 0, 0, 0.5f}));
  // The space after the closing tag belongs to the second run, so that run starts right where "99"
  // ends.
  EXPECT_EQ(line.runs[1].text, " coins");
  EXPECT_FLOAT_EQ(line.runs[0].x, 400 - line.width);
  EXPECT_FLOAT_EQ(line.runs[1].x, line.runs[0].x + render::FontLibrary::Shared().TextWidth("", 40, "99"));

  request.alignment = render::TextAlignment::Center;
  EXPECT_FLOAT_EQ(TextLayout::Build(request).Lines()[0].runs[0].x, (400 - line.width) / 2);
  // With markup off the tags are ordinary characters and stay in the text.
  request.markup = false;
  EXPECT_EQ(TextLayout::Build(request).PlainText(), "[FF0000]99[-] coins");
}

}  // namespace

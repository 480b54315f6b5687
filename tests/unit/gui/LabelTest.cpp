// Labels as windows use them: resizing to their text, keeping their layout until something
// changes, aligning by their pivot.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gui/Label.h"
#include "platform/render/FontLibrary.h"
#include "unit/gui/GuiFixture.h"

namespace {

// Makes labels of a given size and overflow method, then reads back their size, printed text and
// layout. Expected widths are measured with the shared font library instead of being written as
// numbers, so the checks hold for whatever font is in use. After each setter the tests read the
// label directly, with no engine step between.
class LabelTest : public guitest::GuiTest {
 protected:
  gui::Label* MakeLabel(const std::string& text, gui::LabelOverflow overflow, engine::Vec2 size = {300, 60}) {
    auto* label = MakeWidget<gui::Label>("_ValueLabel", nullptr, 0, {}, size);
    label->SetOverflowMethod(overflow);
    label->SetText(text);
    return label;
  }
  // The default of 40 has to match the font size of a new label, which the layout test below
  // confirms.
  static int Width(std::string_view text, int size = 40) {
    return render::FontLibrary::Shared().TextWidth("", size, text);
  }
};

TEST_F(LabelTest, AResizingLabelTakesTheSizeOfItsText) {
  gui::Label* free = MakeLabel("[FFA02E]12.5K[-]/s", gui::LabelOverflow::ResizeFreely);
  EXPECT_EQ(free->width(), Width("12.5K/s"));
  EXPECT_EQ(free->printedText(), "12.5K/s");
  int oneLine = free->height();
  free->SetText("1\n2");
  EXPECT_EQ(free->height(), static_cast<int>(std::ceil(2 * free->layout().LinePitch())));
  EXPECT_GT(free->height(), oneLine);

  // One unit wider than "strength max", so "up" no longer fits on the first line and the text
  // wraps there. The starting height of 10 is too small and has to be replaced.
  gui::Label* tall =
      MakeLabel("strength max up level", gui::LabelOverflow::ResizeHeight, {Width("strength max") + 1.0f, 10});
  EXPECT_EQ(tall->width(), Width("strength max") + 1) << "the width stays";
  EXPECT_EQ(tall->printedText(), "strength max\nup level");
  EXPECT_EQ(tall->height(), static_cast<int>(std::ceil(tall->printedSize().y)));
}

TEST_F(LabelTest, TheLayoutFollowsChangesOfTextSizeAndWidth) {
  gui::Label* label = MakeLabel("Upgrade the trainer", gui::LabelOverflow::ShrinkContent, {2000, 60});
  EXPECT_EQ(label->layout().FontSize(), 40);
  label->SetWidth(Width("Upgrade") + 1);  // narrower: two lines no longer fit in 60, so it shrinks
  EXPECT_LT(label->layout().FontSize(), 40);
  label->SetWidth(2000);
  label->SetFontSize(30);
  EXPECT_EQ(label->layout().FontSize(), 30);
  label->SetText("[00FF00]OK[-]");
  EXPECT_EQ(label->printedText(), "OK");
  // The text itself is not set again; turning the encoding off is enough to lay it out anew with
  // the tags as plain characters.
  label->SetSupportEncoding(false);
  EXPECT_EQ(label->printedText(), "[00FF00]OK[-]");
}

TEST_F(LabelTest, AutomaticAlignmentFollowsThePivot) {
  gui::Label* label = MakeLabel("9", gui::LabelOverflow::ClampContent, {400, 60});
  // Asks for the layout at every call, so it sees the effect of the setter before it.
  auto firstRunX = [&] { return label->layout().Lines().at(0).runs.at(0).x; };
  label->SetPivot({0, 0.5f});
  EXPECT_FLOAT_EQ(firstRunX(), 0);
  label->SetPivot({1, 0.5f});
  EXPECT_FLOAT_EQ(firstRunX(), 400 - Width("9"));
  // The pivot is still at the right edge, so an explicit alignment wins over it.
  label->SetAlignment(gui::LabelAlignment::Center);
  EXPECT_FLOAT_EQ(firstRunX(), (400 - Width("9")) / 2.0f);
}

}  // namespace

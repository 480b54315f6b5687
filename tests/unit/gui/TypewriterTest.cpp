// The typewriter on the manual clock: a label's text appears character by character at its
// rate, with pauses after sentence ends, colour markup whole; its finish handlers run once at
// the last character; restarting types the new text again.
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/Label.h"
#include "platform/gui/Typewriter.h"
#include "unit/gui/GuiFixture.h"

namespace {

class TypewriterTest : public guitest::GuiTest {
 protected:
  TypewriterTest() {
    label = MakeWidget<gui::Label>("_QuestionLabel", nullptr, 0, {}, {800, 200});
    typewriter = label->gameObject()->AddComponent<gui::Typewriter>();
    typewriter->SetCharsPerSecond(10);
    typewriter->AddOnFinished([this] { ++finished; });
  }
  // Sets the text the way the quiz does: hidden, new text, restart, shown.
  void Type(const std::string& text) {
    label->gameObject()->SetActive(false);
    label->SetText(text);
    typewriter->ResetToBeginning();
    label->gameObject()->SetActive(true);
  }

  gui::Label* label = nullptr;
  gui::Typewriter* typewriter = nullptr;
  int finished = 0;
};

TEST_F(TypewriterTest, CharactersAppearAtTheRateAndTheFinishComesOnceAtTheLast) {
  Type("Squats, 3x");
  EXPECT_EQ(label->text(), "");
  harness.Step(0.05);
  EXPECT_EQ(label->text(), "") << "the first character needs a whole tenth";
  harness.Step(0.05);
  EXPECT_EQ(label->text(), "S");
  harness.Run(0.5, 0.05);
  EXPECT_EQ(label->text(), "Squats");
  EXPECT_TRUE(typewriter->isActive());
  EXPECT_EQ(finished, 0);
  harness.Run(0.4, 0.05);
  EXPECT_EQ(label->text(), "Squats, 3x");
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(typewriter->isActive());
  harness.Run(1);
  EXPECT_EQ(finished, 1);
}

TEST_F(TypewriterTest, MarkupStaysWholeMultiByteCharactersCountOnceAndPeriodsPause) {
  typewriter->SetDelayOnPeriod(0.5f);
  Type("[FFA02E]\u7b4b\u8089[-]. Go");
  harness.Step(0.1);
  EXPECT_EQ(label->text(), "[FFA02E]\u7b4b");
  harness.Step(0.1);
  EXPECT_EQ(label->text(), "[FFA02E]\u7b4b\u8089[-]") << "the closing tag comes with its last character";
  harness.Step(0.1);
  EXPECT_EQ(label->text(), "[FFA02E]\u7b4b\u8089[-].");
  harness.Step(0.5);
  EXPECT_EQ(label->text(), "[FFA02E]\u7b4b\u8089[-].") << "the pause after the period";
  harness.Step(0.1);
  EXPECT_EQ(label->text(), "[FFA02E]\u7b4b\u8089[-]. ");
  EXPECT_EQ(typewriter->totalCount(), 6);
}

TEST_F(TypewriterTest, RestartsTypeAgainAndFinishShowsEverythingAtOnce) {
  Type("Drink water");
  harness.Run(0.3, 0.1);
  EXPECT_EQ(label->text(), "Dri");
  typewriter->ResetToBeginning();  // the same text again from its start
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(typewriter->fullText(), "Drink water");
  harness.Step(0.1);
  EXPECT_EQ(label->text(), "D");

  Type("Rest");  // a new tip
  harness.Step(0.2);
  EXPECT_EQ(label->text(), "Re");
  typewriter->Finish();
  EXPECT_EQ(label->text(), "Rest");
  EXPECT_EQ(finished, 1);
  harness.Run(1);
  EXPECT_EQ(finished, 1);

  label->gameObject()->SetActive(false);  // shown again later: typed again
  label->gameObject()->SetActive(true);
  harness.Step(0.1);
  EXPECT_EQ(label->text(), "R");
}

TEST_F(TypewriterTest, ATextGivenWhileTypingIsTakenOverAndAnEmptyTextFinishesAtOnce) {
  Type("Hello");
  harness.Step(0.2);
  label->SetText("Hallo Welt");  // the language changed under it
  harness.Step(0.1);
  EXPECT_EQ(label->text(), "Hal");
  EXPECT_EQ(typewriter->fullText(), "Hallo Welt");

  Type("");
  harness.Step(0.01);
  EXPECT_EQ(finished, 1);
}

}  // namespace

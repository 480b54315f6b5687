// The milestone quiz as the player meets it: a level-up opens it, the question types out, the
// answers fade in as texts or pictures, and an answer (clicked through the real click routing)
// sizes the milestone reward and hands over to the reward window a second later; closing it
// gives nothing and counts toward the quiz-close interstitial. Also its screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/WatchVideoManager.h"
#include "config/AutoCsvReaderManager.h"
#include "core/AnswerComponent.h"
#include "core/AnswerItem.h"
#include "core/AnswerView.h"
#include "core/GameDataManager.h"
#include "core/QuestionManager.h"
#include "core/TrainerManager.h"
#include "platform/engine/Log.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Typewriter.h"
#include "platform/gui/Widget.h"
#include "state/CommonDataHandler.h"
#include "unit/ads/VideoFlowFixture.h"
#include "unit/core/RewardWindowFixture.h"

namespace {

using rewardtest::Big;
using rewardtest::SameAmount;

// Drives the quiz window frame by frame: a test opens it for a question id, steps until the
// typewriter stops, lets time run for the fade or the handover, and clicks objects found by name.
// The results are read from the window's own parts and from the question, video and game data
// managers. Those managers and the lists of shown and closed windows outlive a single quiz, so a
// test that loops over several cases resets what it checks. A quiz is closed or handed over before
// the next one opens.
constexpr int kTextQuestion = 1;     // "How long should you warm up before training?"
constexpr int kPictureQuestion = 3;  // chicken breast (right) or apple
constexpr int kCommaQuestion = 2;    // its German text carries a "#"

// The video flow fixture is layered over the reward window fixture, so the tests have the recorded
// ads as well as the window helpers.
class AnswerViewTest : public videoflowtest::VideoFlowTest<rewardtest::RewardWindowTest> {
 protected:
  // 10 coins a second: the milestone pays 10 × mile_stone_coin_reward_time at full size.
  void SetUp() override { UseTrainer(Big(1000), Big(1), Big(10)); }

  // The question id travels as the first context parameter. The result is null if the quiz did not
  // stay open, so callers assert it before they touch any part.
  AnswerView* Open(int questionId) {
    auto context = std::make_shared<BaseWindowContextData>();
    context->parameter[0] = questionId;
    Show(WindowID::AnswerView, context);
    return Window<AnswerView>(WindowID::AnswerView);
  }
  engine::GameObject* Part(const std::string& name) { return Find(WindowID::AnswerView, name); }
  // Dereferences without a check, so the quiz has to be open.
  gui::Label& Question() { return *Part("_QuestionLabel")->GetComponent<gui::Label>(); }
  // Until the question is typed out (the longest takes under three seconds).
  void TypeOut() {
    // The frame limit keeps a typewriter that never finishes from hanging the run; the text checks
    // that follow then fail instead.
    for (int frame = 0; frame < 600 && Part("_QuestionLabel")->GetComponent<gui::Typewriter>()->isActive(); ++frame)
      Step();
  }
  AnswerComponent& Choice(const char* name) { return *Part(name)->GetComponent<AnswerComponent>(); }
  // Finds an answer by its correctness, not its side, so tests hold wherever the right answer is
  // placed. If the first item is right and the wrong one is wanted, the comparison is false and
  // the second item is returned.
  AnswerItem& Item(const char* choice, bool correct) {
    AnswerComponent& c = Choice(choice);
    return c.AnswerOneItem()->IsCorrectAnswer() == correct ? *c.AnswerOneItem() : *c.AnswerTwoItem();
  }
  static engine::GameObject& Child(AnswerItem& item, const char* name) {
    return *item.gameObject()->FindDescendant(name);
  }
  // A missing object counts as inactive, just like one hidden by its parent.
  static bool Active(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
  static std::string T(const std::string& key) { return gui::Localization::Get(key); }
  static const QuestionConfigCSVAutoModel& Row(int id) { return QuestionManager::Instance().GetQuestionConfig(id); }
  // The 10 is the coin rate given to the trainer in SetUp, and the two must change together. A
  // reward time of 600 would make 6000 coins.
  static BigNumber FullMilestoneCoins() {
    return Big(10.0 * AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative().mile_stone_coin_reward_time);
  }
  // Counts openings, which reveals a window that was opened twice where WasShown could not.
  int TimesShown(WindowID id) const { return static_cast<int>(std::count(shown.begin(), shown.end(), id)); }
};

TEST_F(AnswerViewTest, ALevelUpAtAMilestoneOpensTheQuizOfThatMilestone) {
  TrainerSaveModel record = TrainerSaveModel::FromJson(Data().TrainerData());
  // Puts the stored record at the first milestone before the level-up, so the quiz that opens must
  // ask question 1.
  record.TrainerMuscle = AutoCsvReaderManager::Instance().MilestoneConfigCSVAutoModelDic().at(1).mile_stone_level;
  Data().SetTrainerData(record.ToJson());

  TrainerManager::Instance().UpgradeTrainerLevel();
  Step();
  AnswerView* quiz = Window<AnswerView>(WindowID::AnswerView);
  ASSERT_NE(quiz, nullptr);
  EXPECT_EQ(quiz->QuestionId(), 1);
  TypeOut();
  EXPECT_EQ(Question().text(), T(Row(1).question_content));
}

TEST_F(AnswerViewTest, TheQuestionTypesOutThenItsAnswersFadeInAsTextsOrPictures) {
  for (int id : {kTextQuestion, kPictureQuestion}) {
    SCOPED_TRACE(id);
    const QuestionConfigCSVAutoModel& row = Row(id);
    bool isText = row.answer_type == 1;
    ASSERT_NE(Open(id), nullptr);
    EXPECT_TRUE(Active(Part("_QuestionLabel")));
    // Checked before any further frame runs. The sizes are in bytes, which is enough to tell a
    // partial text from the full one.
    EXPECT_LT(Question().text().size(), T(row.question_content).size()) << "still typing";
    EXPECT_FALSE(Active(Part("_AnswerUIWidget")));
    EXPECT_FALSE(Active(Part("_TextChoice")));
    EXPECT_FALSE(Active(Part("_PictureChoice")));

    TypeOut();
    EXPECT_EQ(Question().text(), T(row.question_content));
    auto* answers = Part("_AnswerUIWidget")->GetComponent<gui::Widget>();
    EXPECT_TRUE(Active(Part("_AnswerUIWidget")));
    // This and the next two checks sample the fade at its start, after 0.5 seconds and after 1.1
    // seconds. The wide bounds in the middle tolerate a few frames of drift, while the end must be
    // fully opaque.
    EXPECT_LE(answers->alpha(), 0.2f) << "the fade has just begun";
    EXPECT_EQ(Active(Part("_TextChoice")), isText);
    EXPECT_EQ(Active(Part("_PictureChoice")), !isText);
    Run(0.5);
    EXPECT_GT(answers->alpha(), 0.3f);
    EXPECT_LT(answers->alpha(), 0.8f);
    Run(0.6);
    EXPECT_FLOAT_EQ(answers->alpha(), 1.0f);

    const char* shownChoice = isText ? "_TextChoice" : "_PictureChoice";
    // Exactly one of the two answers is right; two right or two wrong ones would compare equal.
    EXPECT_NE(Choice(shownChoice).AnswerOneItem()->IsCorrectAnswer(),
              Choice(shownChoice).AnswerTwoItem()->IsCorrectAnswer());
    for (bool correct : {true, false}) {
      AnswerItem& item = Item(shownChoice, correct);
      // No mark may show before a click, as it would give the answer away.
      EXPECT_FALSE(Active(&Child(item, "_MarkPanel")));
      // The first resource column holds the right answer and the second the wrong one, whichever
      // side each appears on.
      if (isText)
        EXPECT_EQ(Child(item, "_AnswerLabel").GetComponent<gui::Label>()->text(),
                  T(correct ? row.text_answer_resource_1 : row.text_answer_resource_2));
      else
        EXPECT_EQ(Child(item, "_AnswerIcon").GetComponent<gui::Sprite>()->spriteName(),
                  correct ? row.img_answer_resource_1 : row.img_answer_resource_2);
    }
    ASSERT_TRUE(Click(*Part("_CloseBtn")));
  }
}

TEST_F(AnswerViewTest, EveryHashOfTheQuestionShowsAsAComma) {
  gui::Localization::SetLanguage("German");
  // Without a hash in the source text the comparison below would prove nothing about the
  // replacement.
  ASSERT_NE(T(Row(kCommaQuestion).question_content).find('#'), std::string::npos) << "the fixture needs a '#'";
  ASSERT_NE(Open(kCommaQuestion), nullptr);
  TypeOut();
  EXPECT_EQ(Question().text(), "Welcher Nährstoff hilft am meisten, Muskeln zu reparieren?");

  // A change of language while typing keeps the commas too.
  ASSERT_TRUE(Click(*Part("_CloseBtn")));
  gui::Localization::SetLanguage("English");
  ASSERT_NE(Open(kCommaQuestion), nullptr);
  // Long enough for typing to have begun, short enough that the language changes before it ends.
  Run(0.3);
  gui::Localization::SetLanguage("German");
  TypeOut();
  EXPECT_EQ(Question().text(), "Welcher Nährstoff hilft am meisten, Muskeln zu reparieren?");
}

TEST_F(AnswerViewTest, ThePortraitFollowsTheCharacter) {
  for (auto [male, portrait] : std::vector<std::pair<bool, std::string>>{{true, "icon_male"}, {false, "icon_female"}}) {
    SCOPED_TRACE(portrait);
    // Set before the quiz opens; a change while the window is up is not covered.
    Data().SetIsMaleCharacter(male);
    ASSERT_NE(Open(kTextQuestion), nullptr);
    EXPECT_EQ(Part("_PersonIcon")->GetComponent<gui::Sprite>()->spriteName(), portrait);
    ASSERT_TRUE(Click(*Part("_CloseBtn")));
  }
}

TEST_F(AnswerViewTest, AnAnswerSizesTheMilestoneRewardAndHandsOverASecondLater) {
  struct Case {
    int question;
    bool correct;
    double share;  // of the full milestone coins
    const char* mark;
  };
  for (const Case& c : {Case{kTextQuestion, true, 1.0, "icon_tick"}, Case{kTextQuestion, false, 0.5, "icon_error"},
                        Case{kPictureQuestion, false, 0.5, "icon_error"}}) {
    SCOPED_TRACE(testing::Message() << c.question << (c.correct ? " right" : " wrong"));
    // The cases below write the wrong-answer share as 0.5, so a shipped row with another value
    // must stop the test here rather than fail on the coins.
    ASSERT_FLOAT_EQ(Row(c.question).wrong_answer_multi, 0.5f);
    // Without this, the reward window recorded in the previous case would break the check that
    // none has been shown yet.
    shown.clear();
    closed.clear();
    // Clears the type left by the previous case; otherwise the later MILESTONE check would pass
    // even if this answer set nothing.
    WatchVideoManager::Instance().SetCurrentRewardType(RewardType::None);
    ASSERT_NE(Open(c.question), nullptr);
    TypeOut();
    const char* choice = Row(c.question).answer_type == 1 ? "_TextChoice" : "_PictureChoice";
    AnswerItem& picked = Item(choice, c.correct);
    AnswerItem& other = Item(choice, !c.correct);

    ASSERT_TRUE(Click(*picked.gameObject()));
    EXPECT_TRUE(Active(&Child(picked, "_MarkPanel")));
    auto* mark = Child(picked, "_MakeSprite").GetComponent<gui::Sprite>();
    EXPECT_TRUE(mark->enabled());
    EXPECT_EQ(mark->spriteName(), c.mark);
    EXPECT_FLOAT_EQ(QuestionManager::Instance().AnswerMulti(), static_cast<float>(c.share));
    BigNumber expected = FullMilestoneCoins();
    // Scales the full amount as the answer should: 6000 coins at a share of 0.5 become 3000.
    expected.Multiply(c.share);
    EXPECT_TRUE(SameAmount(WatchVideoManager::Instance().GetMilestoneCoins(), expected));
    // After a wrong answer the right one is ticked too, before the reward window comes.
    EXPECT_EQ(Active(&Child(other, "_MarkPanel")), !c.correct);
    if (!c.correct) {
      EXPECT_EQ(Child(other, "_MakeSprite").GetComponent<gui::Sprite>()->spriteName(), "icon_tick");
    }

    // After a wrong answer the other item is already ticked, so its mark cannot show whether this
    // click counted. The multiplier can: it must stay at 0.5 although the right answer has now
    // been clicked.
    ASSERT_TRUE(Click(*other.gameObject())) << "the other answer is still on screen";
    EXPECT_EQ(Active(&Child(other, "_MarkPanel")), !c.correct) << "but a quiz takes one answer";
    EXPECT_FLOAT_EQ(QuestionManager::Instance().AnswerMulti(), static_cast<float>(c.share));

    // The two runs bracket the one-second delay, with nothing shown at 0.8 seconds and the
    // handover done by 1.1.
    Run(0.8);
    EXPECT_FALSE(WasShown(WindowID::WatchVideoView)) << "the mark shows for a second first";
    Run(0.3);
    EXPECT_EQ(WatchVideoManager::Instance().CurrentRewardType(), RewardType::MILESTONE);
    // Exactly one opening also proves that the click on the other answer did not start a second
    // handover.
    EXPECT_EQ(TimesShown(WindowID::WatchVideoView), 1);
    EXPECT_TRUE(WasClosed(WindowID::AnswerView));
    GameUIUtils::CloseWindow(WindowID::WatchVideoView);
    Step();
  }
}

TEST_F(AnswerViewTest, ClosingUnansweredGivesNothingAndCountsTowardTheQuizCloseInterstitial) {
  BaseConfigCSVAutoModel& config = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  // This is a reference into the loaded table, so the game code sees the new values. Both switches
  // are turned on, the general one and the one for the quiz.
  config.interstitial_ad_control = config.interstitial_ad_milestone_control = 1;
  // Every second close is due for an ad, which is why the loop closes the quiz twice.
  config.interstitial_ad_milestone_interval = 2;
  QuestionManager::Instance().SetAnswerMulti(0.5f);  // left by an earlier wrong answer
  BigNumber coins = GameDataManager::Instance().CoinCount();

  for (int closing = 1; closing <= 2; ++closing) {
    SCOPED_TRACE(closing);
    ASSERT_NE(Open(kTextQuestion), nullptr);
    TypeOut();
    Run(1.0);
    ASSERT_TRUE(Click(*Part("_CloseBtn")));
    EXPECT_EQ(Window<AnswerView>(WindowID::AnswerView), nullptr);
    // The first close leaves the count at 1; the second reaches the interval, shows the ad and
    // puts the count back to 0.
    EXPECT_EQ(Data().AnswerViewCloseCount(), closing == 1 ? 1 : 0);
    EXPECT_EQ(ads.interstitials.size(), closing == 1 ? 0u : 1u);
  }
  EXPECT_EQ(ads.interstitials, std::vector{ShowAdPlace::Milestone_Close});
  // Longer than the one-second handover, so a reward window scheduled by mistake would have
  // appeared by now.
  Run(1.5);
  EXPECT_FALSE(WasShown(WindowID::WatchVideoView));
  EXPECT_FLOAT_EQ(QuestionManager::Instance().AnswerMulti(), 0.5f) << "the previous multiplier stays";
  EXPECT_TRUE(SameAmount(GameDataManager::Instance().CoinCount(), coins));
}

TEST_F(AnswerViewTest, WithoutAKnownQuestionTheQuizLogsAndCloses) {
  // Two ways to have no question: 0 stands for a window opened without any context, 999 for an id
  // that has no row.
  for (int id : {0, 999}) {
    SCOPED_TRACE(id);
    // Created anew in each pass, so the message from the first case cannot satisfy the second.
    engine::LogCapture log;
    if (id == 0)
      Show(WindowID::AnswerView, nullptr);
    else
      Open(id);
    Step();
    EXPECT_EQ(Window<AnswerView>(WindowID::AnswerView), nullptr);
    EXPECT_TRUE(log.Contains("AnswerView"));
  }
}

// Screenshots of a text and a picture question in every language, at both phone sizes, once
// the answers have faded in.
TEST_F(AnswerViewTest, Screenshots) {
  for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
    SetScreen(width, height);
    for (const char* language : {"English", "German", "French", "Japanese"}) {
      gui::Localization::SetLanguage(language);
      for (int id : {kTextQuestion, kPictureQuestion}) {
        SCOPED_TRACE(testing::Message() << language << " " << id << " " << height);
        // Ties the portrait to the question, so the pictures cover both characters without
        // doubling their number.
        Data().SetIsMaleCharacter(id == kTextQuestion);
        ASSERT_NE(Open(id), nullptr);
        TypeOut();
        // Outlasts the fade, which is complete after 1.1 seconds, so the answers are captured
        // fully opaque.
        Run(1.2);
        // Two sizes, four languages and two questions give 16 files, with names such as
        // AnswerView_text_English_1920.png.
        std::string name = std::string("AnswerView_") + (id == kTextQuestion ? "text_" : "picture_") + language + "_" +
                           std::to_string(height) + ".png";
        EXPECT_TRUE(Shoot(ScreenshotDir() / name, width, height));
        ASSERT_TRUE(Click(*Part("_CloseBtn")));
      }
    }
  }
  // The marks on a wrong answer, text and picture.
  SetScreen(1080, 1920);
  gui::Localization::SetLanguage("English");
  for (int id : {kTextQuestion, kPictureQuestion}) {
    ASSERT_NE(Open(id), nullptr);
    TypeOut();
    Run(1.2);
    // A wrong pick shows both marks at once, the error on the clicked answer and the tick on the
    // right one. The picture has to be taken before the second is over and the quiz closes.
    ASSERT_TRUE(Click(*Item(id == kTextQuestion ? "_TextChoice" : "_PictureChoice", false).gameObject()));
    std::string name = std::string("AnswerView_answered_") + (id == kTextQuestion ? "text" : "picture") + ".png";
    EXPECT_TRUE(Shoot(ScreenshotDir() / name));
    // Lets the handover close this quiz before the next one opens.
    Run(1.1);
  }
}

}  // namespace

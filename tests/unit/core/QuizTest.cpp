// The quiz's draws and its question rows: the clock-seeded integer draw, the fair toss for the
// slot of the right answer, and the shipped questions the milestones ask.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "config/AutoCsvReaderManager.h"
#include "core/QuestionManager.h"
#include "core/RandomUtils.h"
#include "platform/render/Atlas.h"
#include "support/GameFixture.h"

namespace {

// Checks random draws by their outcomes over many repetitions, and the question table by walking
// through the milestones. The integer draw is compared as a set of values and the toss as a count
// within wide limits, because neither gives a fixed sequence to compare with. The table test looks
// up a question for each milestone id and then its pictures in the atlas.
class QuizTest : public testsupport::GameTest {};

TEST_F(QuizTest, GetRandomDrawsFromTheScaledRangeAndDividesBackDown) {
  struct Case {
    int min, max, offSet;
    std::set<int> possible;
  };
  // With a scale of 1000 the range 0 to 2 is drawn as 0 to 1999; dividing by 1000 turns 0–999 into
  // 0 and 1000–1999 into 1. The upper bound itself is not drawn, so 3 to 4 can only give 3.
  const std::vector<Case> cases = {
      {0, 2, 1000, {0, 1}},
      {3, 4, 1, {3}},
      {0, 5, 1, {0, 1, 2, 3, 4}},
      // [-10, 9] / 10 truncates towards zero: only -10 itself gives -1.
      {-1, 1, 10, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ", " << c.max << ", " << c.offSet);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(RandomUtils::GetRandom(c.min, c.max, c.offSet));
    for (int value : seen) {
      EXPECT_TRUE(c.possible.contains(value)) << value;
    }
    // The loop above catches values that don't belong; this comparison also catches missing ones.
    // The rarest is -1, one of twenty scaled values, which 2000 even draws will practically not
    // miss.
    EXPECT_EQ(seen, c.possible) << "2000 draws reach every value";
  }
}

TEST_F(QuizTest, GetRandomRefusesAnEmptyRangeOrANonPositiveScale) {
  EXPECT_THROW(RandomUtils::GetRandom(2, 2, 1000), std::invalid_argument);
  EXPECT_THROW(RandomUtils::GetRandom(3, 1, 1), std::invalid_argument);
  EXPECT_THROW(RandomUtils::GetRandom(0, 2, 0), std::invalid_argument);
  EXPECT_THROW(RandomUtils::GetRandom(0, 2, -5), std::invalid_argument);
}

TEST_F(QuizTest, TheRightAnswerIsInTheFirstSlotAboutHalfTheTime) {
  // 2000 fair tosses land outside 40–60 % with a chance far below one in a billion.
  int first = 0;
  for (int i = 0; i < 2000; ++i) first += QuestionManager::Instance().FirstAnswerIsCorrectAnswer() ? 1 : 0;
  EXPECT_GT(first, 800);
  EXPECT_LT(first, 1200);
}

TEST_F(QuizTest, EveryMilestoneHasAQuestionAndEveryPictureIsDrawn) {
  QuestionManager& questions = QuestionManager::Instance();
  for (const auto& [id, milestone] : AutoCsvReaderManager::Instance().MilestoneConfigCSVAutoModelDic()) {
    SCOPED_TRACE(id);
    const QuestionConfigCSVAutoModel* row = questions.FindQuestionConfig(id);
    ASSERT_NE(row, nullptr) << "milestone n asks question n";
    // Both lookups have to return the very same row, so the addresses are compared and not the
    // contents.
    EXPECT_EQ(&questions.GetQuestionConfig(id), row);
    // Rows with answer type 1 skip the picture check; the others must name two sprites found in
    // the atlas.
    if (row->answer_type == 1) continue;
    auto atlas = render::Atlas::Find("Quiz");
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->FindSprite(row->img_answer_resource_1), nullptr) << row->img_answer_resource_1;
    EXPECT_NE(atlas->FindSprite(row->img_answer_resource_2), nullptr) << row->img_answer_resource_2;
  }
  // For an unknown id one lookup returns null and the other throws, so a caller picks the one that
  // fits its handling of a missing row.
  EXPECT_EQ(questions.FindQuestionConfig(0), nullptr);
  EXPECT_THROW(questions.GetQuestionConfig(0), std::out_of_range);
}

}  // namespace

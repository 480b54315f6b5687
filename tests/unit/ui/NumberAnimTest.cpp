// Counting labels: the big-number roll (steps every 0.1 s, shortened rolls for tiny changes,
// the exact landing) and the integer roll (small changes at once, larger ones in sixths).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BigNumber.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "support/BigAmounts.h"
#include "support/GameFixture.h"
#include "ui/IntNumberAnim.h"
#include "ui/NumberAnim.h"

namespace {

using testsupport::Big;

class NumberAnimTest : public testsupport::GameTest {
 protected:
  NumberAnimTest() {
    engine::GameObject* object = engine::GameObject::Create("Value");
    label = object->AddComponent<gui::Label>();
    anim = object->AddComponent<NumberAnim>();
    intAnim = object->AddComponent<IntNumberAnim>();
  }
  // The label after each of `count` frames of 0.1 s.
  std::vector<std::string> Texts(int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
      Step(0.1);
      texts.push_back(label->text());
    }
    return texts;
  }

  gui::Label* label;
  NumberAnim* anim;
  IntNumberAnim* intAnim;
};

TEST_F(NumberAnimTest, BigNumberRollsInTenStepsAndLandsExactly) {
  anim->Init(Big(100));
  EXPECT_EQ(label->text(), "100");
  anim->StartAnim(Big(200), 1.0);
  EXPECT_TRUE(anim->IsPlus());
  EXPECT_EQ(Texts(4), (std::vector<std::string>{"110", "120", "130", "140"}));
  Run(0.7, 0.1);
  EXPECT_EQ(label->text(), "200");
  EXPECT_FALSE(anim->IsEnable());
  EXPECT_EQ(anim->NumberLast().number, 200);
}

TEST_F(NumberAnimTest, BigNumberRollsDownAcrossUnits) {
  anim->Init(Big(2, 1));  // 2000
  EXPECT_EQ(label->text(), "2.00K");
  anim->StartAnim(Big(1, 1), 0.5);
  EXPECT_FALSE(anim->IsPlus());
  // Steps of 0.99 × 1000 / 5: never below the target on the way, exact at the end.
  EXPECT_EQ(Texts(4), (std::vector<std::string>{"1.80K", "1.60K", "1.41K", "1.21K"}));
  Run(0.2, 0.1);
  EXPECT_EQ(label->text(), "1.00K");
}

TEST_F(NumberAnimTest, TinyChangesRollFasterOrLandAtOnce) {
  // A decrease of 1.5 (step 1.485, whole 1): lands on the next frame.
  anim->Init(Big(10));
  anim->StartAnim(Big(8.5), 1.0);
  Step(0.02);
  EXPECT_EQ(label->text(), "8.50");
  EXPECT_FALSE(anim->IsEnable());

  // An increase of 4 (whole 4): the roll takes a quarter of the time, two steps of 2.
  anim->Init(Big(10));
  anim->StartAnim(Big(14), 0.8);
  EXPECT_FLOAT_EQ(anim->Time(), 0.2f);
  EXPECT_EQ(Texts(1), (std::vector<std::string>{"12"}));
  Step(0.1);
  Step(0.02);
  EXPECT_EQ(label->text(), "14");
  EXPECT_FALSE(anim->IsEnable());
}

TEST_F(NumberAnimTest, BigNumberWaitsForInitAndPrintsASuffixAsAWholeNumber) {
  anim->StartAnim(Big(50), 1.0);
  Run(0.3, 0.1);
  EXPECT_EQ(label->text(), "");
  EXPECT_FALSE(anim->IsEnable());

  anim->Init(Big(1.5, 1), "/s");
  EXPECT_EQ(label->text(), "1500/s");
  anim->StartAnim(Big(2, 1), 0.5);
  Run(0.6, 0.1);
  EXPECT_EQ(label->text(), "2000/s");
}

TEST_F(NumberAnimTest, IntegerRollsSmallChangesAtOnceAndLargerOnesInSixths) {
  struct Case {
    int from, to;
    std::vector<std::string> frames;  // the label after each 0.1 s
  };
  const Case cases[] = {
      {100, 105, {"105"}},
      {100, 95, {"95"}},
      {0, 60, {"10", "20", "30", "40", "50", "60", "60"}},
      {0, 65, {"10", "20", "30", "40", "50", "60", "65"}},
      {60, 0, {"50", "40", "30", "20", "10", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    intAnim->Init(c.from);
    intAnim->StartAnim(c.to);
    if (c.frames.size() == 1) {
      EXPECT_EQ(label->text(), c.frames[0]);  // before any frame
      EXPECT_FALSE(intAnim->IsEnable());
      continue;
    }
    EXPECT_EQ(label->text(), std::to_string(c.from));
    EXPECT_EQ(Texts(static_cast<int>(c.frames.size())), c.frames);
    EXPECT_FALSE(intAnim->IsEnable());
    EXPECT_EQ(intAnim->NumberLast(), c.to);
  }
}

}  // namespace

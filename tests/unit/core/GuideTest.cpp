// The first-time guide over the main screen: which step opens when, what touching it does, that
// it never opens over the watch-video window, that a jump past several unlock levels skips the
// steps in between, and that every step's highlight sits on its button on both phone shapes.
#include <memory>
#include <optional>
#include <string>

#include "config/AutoCsvReaderManager.h"
#include "core/GuideManager.h"
#include "core/GuideView.h"
#include "platform/engine/Engine.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Widget.h"
#include "state/CommonDataHandler.h"
#include "ui/UICenterMasterManager.h"
#include "unit/core/MainViewFixture.h"

namespace mainviewtest {
namespace {

// Stands in for the watch-video window: all the guide asks is whether the manager shows it.
class StandInVideoWindow : public WindowBase {
 public:
  StandInVideoWindow() { _WindowID = WindowID::WatchVideoView; }
};

class GuideTest : public MainViewTest {
 protected:
  GuideTest() { CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(0); }  // a new player

  static const BaseConfigCSVAutoModel& Config() {
    return AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  }
  // The lowest trainer level at which each step is due.
  static int LevelOfStep(int step) {
    switch (step) {
      case 2: return Config().strength_max_unlock_level;
      case 3: return Config().strength_add_unlock_level;
      case 4: return Config().offline_strength_unlock_level;
      case 5: return Config().coin_click_unlock_level;
      default: return 1;
    }
  }
  // The main screen's object that step `step` guides to.
  engine::GameObject& GuidedButton(int step) {
    static const char* const kItems[] = {"StrengthMaxItem", "StrengthAddSpeedItem", "StrengthOfflineAddSpeedItem",
                                         "ClickAddCoinItem"};
    if (step == 1) return Obj("_TrainerUpgradeBtn");
    return *UICenterMasterManager::FindDeepChild(Obj(kItems[step - 2]), "_CostBtnSprite");
  }

  // The main screen at `level`; a quiz that a milestone on the way opened is answered later.
  void OpenAt(int level) {
    Open(level);
    if (GameUIUtils::HasShowWindow(WindowID::AnswerView)) GameUIUtils::CloseWindow(WindowID::AnswerView);
    Step();
  }
  GuideView* Guide() { return Window<GuideView>(WindowID::GuideView); }
  static int StoredStep() { return CommonDataHandler::Instance().CurrentCompleteGuideIndex(); }
  // The touch area of the step on screen.
  engine::GameObject* TouchArea() {
    GuideView* guide = Guide();
    if (!guide) return nullptr;
    engine::GameObject* overlay = Find(WindowID::GuideView, "_GuideStep" + std::to_string(guide->GuideStep()));
    return overlay ? UICenterMasterManager::FindDeepChild(*overlay, "_ClickColiders") : nullptr;
  }
  void TouchGuide() {
    engine::GameObject* area = TouchArea();
    ASSERT_NE(area, nullptr) << "no guide step is up";
    gui::ClickResult click = gui::Pointer::ClickObject(*area);
    Step();
    ASSERT_TRUE(click.hitTarget) << "the touch went to "
                                 << (click.reached ? click.reached->gameObject()->Name() : std::string("nothing"));
  }
  // Fills the strength to the trainer's next price, so that the upgrade bar is full on opening.
  void FillUpgradeBar() { Goods().SetStrengthCount(Trainer().TrainerSaveModel().UpgradeTrainerLevelCost); }

  void OpenVideoWindow() {
    engine::GameObject* object = engine::GameObject::Create("WatchVideoView");
    object->SetParent(manager->GetTargetRoot(UIWindowType::PopUp), false);
    manager->RealShowWindow(object->AddComponent<StandInVideoWindow>(), WindowID::WatchVideoView, std::nullopt);
    ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::WatchVideoView));
  }
};

TEST_F(GuideTest, ANewPlayerSeesStepOneOverAScreenThatTakesNoOtherTouch) {
  Open();
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->GuideStep(), 1);
  for (int step = 1; step <= 5; ++step) {
    engine::GameObject* overlay = Find(WindowID::GuideView, "_GuideStep" + std::to_string(step));
    ASSERT_NE(overlay, nullptr) << step;
    EXPECT_EQ(overlay->activeInHierarchy(), step == 1) << step;
  }
  Record(MessageName::OnWindowShow);
  gui::ClickResult shop = gui::Pointer::ClickObject(Obj("_ShopBtn"));
  Step();
  EXPECT_FALSE(shop.hitTarget);
  EXPECT_TRUE(Sent(MessageName::OnWindowShow).empty());
}

class GuideStepOneTest : public GuideTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GuideStepOneTest, TouchingItStoresItAndLevelsUpOnlyWithAFullBar) {
  const bool full = GetParam();
  if (full)
    FillUpgradeBar();
  else
    Goods().SetStrengthCount(Big(0));
  Open();
  TouchGuide();
  EXPECT_EQ(StoredStep(), 1);
  EXPECT_EQ(Level(), full ? 2 : 1);
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GuideView));
  EXPECT_EQ(Guide(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(UpgradeBar, GuideStepOneTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Full" : "Empty"; });

TEST_F(GuideTest, AStepIsNotReopenedByItsOwnLevelUpCheck) {
  Open();
  GuideView* shown = Guide();
  ASSERT_NE(shown, nullptr);
  Record(MessageName::OnWindowShow);
  Record(MessageName::OnWindowClose);
  Trainer().UpgradeTrainerLevel();  // still below the first unlock: step 1 is still the due one
  Step();
  EXPECT_EQ(Guide(), shown);
  EXPECT_TRUE(Sent(MessageName::OnWindowShow).empty());
  EXPECT_TRUE(Sent(MessageName::OnWindowClose).empty());
}

TEST_F(GuideTest, ALevelUpByTheGuidedTouchOpensTheNextStepThatItMadeDue) {
  ReachLevel(LevelOfStep(2) - 1);
  FillUpgradeBar();
  OpenAt(LevelOfStep(2) - 1);
  TouchGuide();
  EXPECT_EQ(Level(), LevelOfStep(2));
  EXPECT_EQ(StoredStep(), 1);
  Step();
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->GuideStep(), 2);
}

TEST_F(GuideTest, NoStepOpensWhileTheWatchVideoWindowIsOpen) {
  CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(1);
  ReachLevel(LevelOfStep(2));
  OpenVideoWindow();
  OpenAt(LevelOfStep(2));
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GuideView));
  Trainer().UpgradeTrainerLevel();
  Step();
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GuideView));

  GameUIUtils::CloseWindow(WindowID::WatchVideoView);
  Step();
  Trainer().UpgradeTrainerLevel();
  Step();
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->GuideStep(), 2);
}

TEST_F(GuideTest, ReachingTheCoinUnlockBeforeStepTwoShowsStepFiveAndCompletingItEndsTheGuide) {
  CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(1);
  AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative().tips_show_cd = 1;
  Goods().SetCoinCount(Big(1e12));
  OpenAt(LevelOfStep(5));
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->GuideStep(), 5);
  const int coinLevel = Trainer().TrainerSaveModel().CoinClickLevel;
  const int strengthLevel = Trainer().TrainerSaveModel().StrengthLevel;

  TouchGuide();
  EXPECT_EQ(StoredStep(), 5);
  EXPECT_TRUE(GuideManager::Instance().GuideIsComplete());
  // The guided touch bought the coins-per-tap upgrade and nothing else.
  EXPECT_EQ(Trainer().TrainerSaveModel().CoinClickLevel, coinLevel + 1);
  EXPECT_EQ(Trainer().TrainerSaveModel().StrengthLevel, strengthLevel);
  Run(1.5);
  EXPECT_TRUE(View()->ShowTips());

  Trainer().UpgradeTrainerLevel();
  Step();
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GuideView));
}

struct Shape {
  int height;
  int step;
};

class GuideLayoutTest : public GuideTest, public ::testing::WithParamInterface<Shape> {};

// The real situation of each step (its unlock level reached, the steps before it done), its
// touch area checked against the guided button, then pictures in every language.
TEST_P(GuideLayoutTest, TheHighlightSitsOnTheGuidedButton) {
  const Shape shape = GetParam();
  SetScreen(1080, shape.height);
  CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(shape.step - 1);
  Goods().SetCoinCount(Big(1500));
  OpenAt(LevelOfStep(shape.step));
  ASSERT_NE(Guide(), nullptr);
  ASSERT_EQ(Guide()->GuideStep(), shape.step);

  engine::GameObject& button = GuidedButton(shape.step);
  engine::GameObject* area = TouchArea();
  ASSERT_NE(area, nullptr);
  std::optional<engine::Vec2> buttonCentre = gui::Pointer::CenterOf(button);
  std::optional<engine::Vec2> areaCentre = gui::Pointer::CenterOf(*area);
  ASSERT_TRUE(buttonCentre && areaCentre);
  EXPECT_NEAR(areaCentre->x, buttonCentre->x, 1.0);
  EXPECT_NEAR(areaCentre->y, buttonCentre->y, 1.0);
  const gui::Widget* hole = area->GetComponent<gui::Widget>();
  const gui::Widget* face = button.GetComponent<gui::Widget>();
  ASSERT_TRUE(hole && face);
  EXPECT_GE(hole->width(), face->width());
  EXPECT_GE(hole->height(), face->height());

  Run(0.3);
  for (const char* language : {"English", "German", "French", "Japanese"}) {
    gui::Localization::SetLanguage(language);
    Step();
    std::string name =
        "GuideView_step" + std::to_string(shape.step) + "_" + std::to_string(shape.height) + "_" + language + ".png";
    EXPECT_TRUE(Shoot(ScreenshotDir() / name, 1080, shape.height)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, GuideLayoutTest,
                         ::testing::Values(Shape{1920, 1}, Shape{1920, 2}, Shape{1920, 3}, Shape{1920, 4},
                                           Shape{1920, 5}, Shape{2340, 1}, Shape{2340, 2}, Shape{2340, 3},
                                           Shape{2340, 4}, Shape{2340, 5}),
                         [](const auto& info) {
                           return "step" + std::to_string(info.param.step) + "_" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace mainviewtest

// Pictures of the main screen for a person to look at: every language at the reference shape
// and a taller phone, early in the game (items locked) and later (all open, full strength bar).
#include <string>

#include "config/AutoCsvReaderManager.h"
#include "platform/engine/Engine.h"
#include "platform/gui/Localization.h"
#include "state/CommonDataHandler.h"
#include "unit/core/MainViewFixture.h"

namespace mainviewtest {
namespace {

struct Shot {
  int height;
  int level;
};

class MainViewScreenshotTest : public MainViewTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(MainViewScreenshotTest, EveryLanguageFits) {
  const Shot shot = GetParam();
  engine().App().screen = {1080, shot.height, 60};
  const bool later = shot.level > 1;
  if (later) {
    Goods().SetCoinCount(Big(123456));
    Goods().SetDiamondCount(1250);
    // Guide done: the tips run, the first one a second after the screen opens.
    CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(5);
    AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative().tips_show_cd = 1;
  }
  Open(shot.level);
  if (later) Goods().SetStrengthCount(Trainer().TrainerSaveModel().StrengthMax);
  Goods().GoodsChange(ItemType::Strength, Big(later ? 1 : 3), true);
  Run(1.5);
  if (later) Run(5);  // the tip typed out
  for (const char* language : {"English", "German", "French", "Japanese"}) {
    gui::Localization::SetLanguage(language);
    Step();
    std::string name =
        "MainView_" + std::to_string(shot.height) + "_lv" + std::to_string(shot.level) + "_" + language + ".png";
    EXPECT_TRUE(Shoot(ScreenshotDir() / name, 1080, shot.height)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainViewScreenshotTest,
                         ::testing::Values(Shot{1920, 1}, Shot{2340, 1}, Shot{1920, 40}, Shot{2340, 40}),
                         [](const auto& info) {
                           return std::to_string(info.param.height) + "_level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace mainviewtest

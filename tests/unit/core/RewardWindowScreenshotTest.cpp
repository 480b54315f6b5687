// Pictures of the offline and general reward windows in every language and on a tall phone,
// for a person to look at ($IT_SCREENSHOT_DIR). They fail only when a frame cannot be drawn.
#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "core/GeneralRewardManager.h"
#include "platform/gui/Localization.h"
#include "ui/GameUIUtils.h"
#include "unit/core/RewardWindowFixture.h"

namespace {

using rewardtest::Big;

// Opens the two reward windows with chosen amounts and saves pictures of them in these languages,
// each in two screen shapes. A window is shown once per variant, given time to finish its opening
// animation, and then switched from language to language while it stays open. It is closed before
// the next variant, so that one starts from a new opening.
constexpr const char* kLanguages[] = {"English", "German", "French", "Japanese"};

class RewardWindowScreenshotTest : public rewardtest::RewardWindowTest {
 protected:
  // Past the open animation.
  void Settle() { Run(0.6); }
  // Each name yields two files, one in the default size and one of 1080 × 2340 with the suffix
  // -tall.
  void ShootBoth(const std::string& name) {
    EXPECT_TRUE(Shoot(ScreenshotDir() / (name + ".png")));
    EXPECT_TRUE(Shoot(ScreenshotDir() / (name + "-tall.png"), 1080, 2340));
  }
};

TEST_F(RewardWindowScreenshotTest, OfflineView) {
  UseTrainer(Big(2.5, 1), Big(3), Big(12.5, 1));
  GameDataManager::Instance().SetStrengthCount(Big(1.2, 1));
  for (bool male : {true, false}) {
    Data().SetIsMaleCharacter(male);
    // 7509 s away at 3 strength a second is far more than the room between 1.2K and the maximum of
    // 2.5K, so the picture shows the add bar full.
    ComeBackAfter(2 * 3600 + 5 * 60 + 9);
    ASSERT_TRUE(Offline().ShowOfflineView());
    Settle();
    for (const char* language : kLanguages) {
      gui::Localization::SetLanguage(language);
      // A frame passes after the change of language before the picture is taken.
      Step();
      ShootBoth(std::string("OfflineView-") + language + (male ? "-male" : "-female"));
    }
    GameUIUtils::CloseWindow(WindowID::OfflineView);
    Step();
  }
}

TEST_F(RewardWindowScreenshotTest, GeneralRewardView) {
  GeneralRewardManager& pending = GeneralRewardManager::Instance();
  // The amounts are stored once for all kinds; the loop changes only the current type, which
  // selects the reward that the window presents.
  pending.SetStrengthReward(Big(25));
  pending.SetCointhReward(Big(3.75, 2));
  pending.SetCoinRewardOnly(Big(12.34, 3));
  pending.SetDiamondReward(120);
  const std::pair<GeneralRewardType, const char*> kinds[] = {{GeneralRewardType::COIN_ONLY, "Coin"},
                                                             {GeneralRewardType::DIAMOND, "Diamond"},
                                                             {GeneralRewardType::STRENGTH_AND_COIN, "StrengthAndCoin"}};
  for (auto [type, kind] : kinds) {
    pending.SetCurrentRewardType(type);
    Show(WindowID::GeneralRewardView);
    Settle();
    for (const char* language : kLanguages) {
      gui::Localization::SetLanguage(language);
      Step();
      ShootBoth(std::string("GeneralRewardView-") + kind + "-" + language);
    }
    GameUIUtils::CloseWindow(WindowID::GeneralRewardView);
    Step();
  }
}

}  // namespace

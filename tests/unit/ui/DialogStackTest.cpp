// Stacked dialogs: the top one hides the dialogs under it until it leaves, so nothing of them
// ghosts through its dimmer, and Esc closes the top dialog as its close button does.
#include <gtest/gtest.h>

#include "ads/RewardType.h"
#include "ads/WatchVideoManager.h"
#include "platform/gui/Panel.h"
#include "support/WindowFixture.h"
#include "ui/GameUIUtils.h"
#include "ui/UICenterMasterManager.h"

namespace {

// Reads the stack through the alpha of the windows' panels, since a covered dialog still counts as
// shown and HasShowWindow cannot tell the difference.
class DialogStackTest : public testsupport::WindowTest {
 protected:
  // The lowest and the highest alpha among the window's panels.
  std::pair<float, float> PanelAlphas(WindowID id) {
    // Both start at the opposite end of the 0 to 1 range, so the first panel replaces them. Equal
    // results mean that all panels share one alpha; a window without panels gives {1, 0}, which
    // matches neither pair the tests expect.
    float low = 1, high = 0;
    for (gui::Panel* panel : Window<UIWindowBase>(id)->gameObject()->GetComponentsInChildren<gui::Panel>(true)) {
      low = std::min(low, panel->alpha());
      high = std::max(high, panel->alpha());
    }
    return {low, high};
  }
  UICenterMasterManager& Windows() { return *UICenterMasterManager::Instance(); }
};

TEST_F(DialogStackTest, ADialogOverAnotherHidesItUntilItLeaves) {
  Show(WindowID::SettingView);
  EXPECT_EQ(PanelAlphas(WindowID::SettingView), std::make_pair(1.0f, 1.0f));
  Show(WindowID::LanguageSelectView);
  Step();
  EXPECT_EQ(DialogStack::Top(Windows().ShownWindows())->ID(), WindowID::LanguageSelectView);
  EXPECT_EQ(PanelAlphas(WindowID::SettingView), std::make_pair(0.0f, 0.0f)) << "its dimmer too";
  // The lowest alpha is enough here: at 1, no panel of the top dialog is dimmed.
  EXPECT_EQ(PanelAlphas(WindowID::LanguageSelectView).first, 1.0f);

  GameUIUtils::CloseWindow(WindowID::LanguageSelectView);
  Step();
  // Covering changed only the alpha: the settings window was never closed, so it comes back
  // without another Show.
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::SettingView));
  EXPECT_EQ(PanelAlphas(WindowID::SettingView), std::make_pair(1.0f, 1.0f));
  EXPECT_FALSE(Windows().Dialogs().IsCovered(*Window<UIWindowBase>(WindowID::SettingView)));
}

TEST_F(DialogStackTest, EscClosesTheTopDialogAsItsCloseButtonDoes) {
  Show(WindowID::SettingView);
  Show(WindowID::LanguageSelectView);
  // The result tells whether a dialog was closed. Each call takes one off the top, so the second
  // reaches the dialog that was covered until now.
  ASSERT_TRUE(Windows().CloseTopDialog());
  Step();
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::LanguageSelectView));
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::SettingView));
  ASSERT_TRUE(Windows().CloseTopDialog());
  Step();
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::SettingView));
  EXPECT_FALSE(Windows().CloseTopDialog()) << "nothing left to close";
}

TEST_F(DialogStackTest, EscLeavesADialogWhoseCloseButtonIsHidden) {
  // The reward type is set before each Show, and the same window then answers Esc differently. A
  // false result therefore does not prove that no dialog is open.
  WatchVideoManager::Instance().SetCurrentRewardType(RewardType::MILESTONE);
  Show(WindowID::WatchVideoView);
  EXPECT_FALSE(Windows().CloseTopDialog()) << "the milestone reward has only its claim button";
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::WatchVideoView));

  // Esc has just been refused, so the window is closed directly before it is shown again with the
  // other reward type.
  GameUIUtils::CloseWindow(WindowID::WatchVideoView);
  Step();
  WatchVideoManager::Instance().SetCurrentRewardType(RewardType::AUTOCLICK);
  Show(WindowID::WatchVideoView);
  EXPECT_TRUE(Windows().CloseTopDialog());
  Step();
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::WatchVideoView));
}

}  // namespace

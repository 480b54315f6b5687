// The settings window as a player meets it: opening it leaves the stored switches alone, the
// first change after that reaches the sound manager, the id and version labels keep their
// values through a change of language, and its buttons close it or open the language window.
#include <gtest/gtest.h>

#include "platform/engine/AudioDevice.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Toggle.h"
#include "state/CommonDataHandler.h"
#include "support/WindowFixture.h"
#include "ui/GameUIUtils.h"
#include "ui/ResourcePool.h"
#include "ui/SettingView.h"
#include "ui/SoundManager.h"

namespace {

class SettingViewTest : public testsupport::WindowTest {
 protected:
  SettingViewTest() : previousOutput(engine::AudioDevice::Output()) {
    engine::AudioDevice::SetOutput(engine::AudioOutput::Silent);
  }
  ~SettingViewTest() override { engine::AudioDevice::SetOutput(previousOutput); }

  // The game's one sound manager as the loading window leaves it, with these stored switches.
  SoundManager& StartSound(bool sourceOn, bool musicOn) {
    CommonDataHandler::Instance().SetGameSourceState(sourceOn);
    CommonDataHandler::Instance().SetGameMusicState(musicOn);
    if (!soundManager) soundManager = ResourcePool::Instance().LoadSoundManager();
    if (!soundManager) throw std::runtime_error("no sound manager template");
    soundManager->Init();
    return *soundManager;
  }
  SettingView* Open() {
    Show(WindowID::SettingView);
    Step();  // the switches start and make their one report
    return Window<SettingView>(WindowID::SettingView);
  }

  engine::AudioOutput previousOutput;
  SoundManager* soundManager = nullptr;
};

TEST_F(SettingViewTest, OpeningKeepsTheStoredSwitchesAndThePlayersFirstChangeCounts) {
  struct Case {
    bool sourceOn, musicOn;
  };
  for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sourceOn << ", music " << c.musicOn);
    SoundManager& sound = StartSound(c.sourceOn, c.musicOn);
    ASSERT_EQ(&SoundManager::Instance(), &sound);
    SettingView* view = Open();
    ASSERT_TRUE(view);
    CommonDataHandler& data = CommonDataHandler::Instance();
    EXPECT_EQ(view->SoundToggle()->value(), c.sourceOn);
    EXPECT_EQ(view->MusicToggle()->value(), c.musicOn);
    EXPECT_FALSE(view->IsInit());
    EXPECT_EQ(data.GameSourceState(), c.sourceOn);
    EXPECT_EQ(data.GameMusicState(), c.musicOn);
    EXPECT_EQ(sound.MusicPlayer()->isPlaying(), c.musicOn);

    // The sound switch first: it is the one whose start-up report is ignored, not its first change.
    ASSERT_TRUE(Click(*Find(WindowID::SettingView, "_SoundToggle")));
    EXPECT_EQ(data.GameSourceState(), !c.sourceOn);
    EXPECT_EQ(sound.SourceIsOpen(), !c.sourceOn);
    EXPECT_EQ(sound.SourcePlayer()->volume(), c.sourceOn ? 0 : sound.SourceVolume());
    ASSERT_TRUE(Click(*Find(WindowID::SettingView, "_MusicToggle")));
    EXPECT_EQ(data.GameMusicState(), !c.musicOn);
    EXPECT_EQ(sound.MusicPlayer()->isPlaying(), !c.musicOn);

    GameUIUtils::CloseWindow(WindowID::SettingView);
    Step();
  }
}

TEST_F(SettingViewTest, TheIdAndVersionLabelsKeepTheirValuesInEveryLanguage) {
  StartSound(true, true);
  CommonDataHandler::Instance().SetUserId("80412237");
  engine().App().version = "1.4.2";
  SettingView* view = Open();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->UserIDLabel()->text(), "User ID: 80412237");
  EXPECT_EQ(view->VersionLabel()->text(), "Version: 1.4.2");

  gui::Localization::SetLanguage("German");
  EXPECT_EQ(view->UserIDLabel()->text(), "Benutzer-ID: 80412237");
  gui::Localization::SetLanguage("Japanese");
  EXPECT_EQ(view->VersionLabel()->text(), "バージョン：1.4.2");
}

TEST_F(SettingViewTest, BeforeTheFirstLoginTheIdLabelShowsNoId) {
  StartSound(true, true);
  SettingView* view = Open();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->UserIDLabel()->text(), "User ID: ");
}

TEST_F(SettingViewTest, TheLanguageButtonNamesTheLanguageAndOpensItsWindowOnTop) {
  StartSound(true, true);
  gui::Localization::SetLanguage("French");
  Open();
  auto* name = Find(WindowID::SettingView, "_LanguageLabel")->GetComponent<gui::Label>();
  EXPECT_EQ(name->text(), "Français");

  ASSERT_TRUE(Click(*Find(WindowID::SettingView, "_LanguageBtn")));
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::LanguageSelectView));
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::SettingView));
  EXPECT_EQ(GameUIUtils::GetCurrentTopWindow(), WindowID::LanguageSelectView);

  gui::Localization::SetLanguage("Japanese");
  EXPECT_EQ(name->text(), "日本語");
}

TEST_F(SettingViewTest, TheCloseButtonClosesIt) {
  StartSound(true, true);
  Open();
  ASSERT_TRUE(Click(*Find(WindowID::SettingView, "_CloseBtn")));
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::SettingView));
}

}  // namespace

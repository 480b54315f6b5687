// The sound manager made from its shipped template: the switches silence music and effects and
// are kept in player data; effects take the first silent source or are dropped.
#include <gtest/gtest.h>

#include "platform/engine/AudioDevice.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "state/CommonDataHandler.h"
#include "support/GameFixture.h"
#include "ui/ResourcePool.h"
#include "ui/SoundManager.h"

namespace {

// Drives a SoundManager made from its template on a silent audio output, and moves time forward to
// see which sources are still playing. Made only loads the manager. A test calls Init itself,
// because clips, music and effects are not available before it. Timing checks measure their steps
// against the length of the upgrade sound. The constructor remembers the audio output in use and
// the destructor puts it back, so other tests keep theirs.
class SoundManagerTest : public testsupport::GameTest {
 protected:
  SoundManagerTest() : previousOutput(engine::AudioDevice::Output()) {
    engine::AudioDevice::SetOutput(engine::AudioOutput::Silent);
    // Done before any call to Made, so the template can refer to the component by this name.
    engine::ComponentRegistry::Register<SoundManager>("SoundManager");
  }
  ~SoundManagerTest() override { engine::AudioDevice::SetOutput(previousOutput); }

  SoundManager& Made() {
    SoundManager* made = ResourcePool::Instance().LoadSoundManager();
    // Throwing fails the test with a clear text instead of returning a reference made from null.
    if (!made) throw std::runtime_error("no sound manager template");
    return *made;
  }
  // Press-length of the upgrade sound, so steps can land inside or after it.
  static float UpgradeLength(SoundManager& sound) {
    // Call this only after Init, since Clip gives null until then.
    return sound.Clip(AudioClipType::ClickTrainerUpgradeBtn)->length();
  }

  engine::AudioOutput previousOutput;
};

TEST_F(SoundManagerTest, TheTemplateGivesThreeSourcesAndEveryClip) {
  SoundManager& sound = Made();
  EXPECT_TRUE(sound.MusicPlayer() && sound.SourcePlayer() && sound.SourcePlayer1());
  EXPECT_NE(sound.SourcePlayer(), sound.SourcePlayer1());
  EXPECT_FALSE(sound.RepeatPlayer());
  EXPECT_FALSE(sound.Clip(AudioClipType::Bgm));  // nothing before Init

  sound.Init();
  for (auto type : {AudioClipType::Bgm, AudioClipType::Click, AudioClipType::ClickTrainerUpgradeBtn})
    EXPECT_TRUE(sound.Clip(type)) << static_cast<int>(type);
  EXPECT_EQ(sound.MusicPlayer()->clip(), sound.Clip(AudioClipType::Bgm));
  EXPECT_TRUE(sound.MusicPlayer()->loop());
  EXPECT_TRUE(sound.MusicPlayer()->isPlaying());
  EXPECT_EQ(sound.MusicPlayer()->volume(), 1);
}

TEST_F(SoundManagerTest, NothingPlaysBeforeInit) {
  SoundManager& sound = Made();
  // Even covering, which otherwise plays on a busy source, starts nothing here.
  sound.PlayOneShot(AudioClipType::Click, 1, true);
  EXPECT_FALSE(sound.SourcePlayer()->isPlaying());
  EXPECT_FALSE(sound.MusicPlayer()->isPlaying());
}

TEST_F(SoundManagerTest, EffectsTakeTheFirstSilentSourceAndAreDroppedWhenBothPlay) {
  SoundManager& sound = Made();
  sound.Init();
  const float length = UpgradeLength(sound);
  // The first sound must still be playing when the third is requested at 0.3 s, or the third would
  // find a silent source.
  ASSERT_GT(length, 0.4f);

  sound.PlayOneShot(AudioClipType::ClickTrainerUpgradeBtn, 1, false);
  EXPECT_TRUE(sound.SourcePlayer()->isPlaying());
  EXPECT_FALSE(sound.SourcePlayer1()->isPlaying());
  Step(0.2);
  sound.PlayOneShot(AudioClipType::ClickTrainerUpgradeBtn, 1, false);
  EXPECT_TRUE(sound.SourcePlayer1()->isPlaying());
  Step(0.1);
  sound.PlayOneShot(AudioClipType::ClickTrainerUpgradeBtn, 1, false);  // both busy: dropped

  // Just after the first press ends: had the third gone to the first source, it would still play.
  Step(length - 0.3 + 0.05);
  // With a clip of 0.5 s, the check comes at 0.55 s. The first sound ended at 0.5, the second,
  // begun at 0.2, runs to 0.7, and a third on the first source would have run to 0.8.
  EXPECT_FALSE(sound.SourcePlayer()->isPlaying());
  EXPECT_TRUE(sound.SourcePlayer1()->isPlaying());
}

TEST_F(SoundManagerTest, CoveringPlaysOnTheFirstSourceEvenWhenItIsBusy) {
  SoundManager& sound = Made();
  sound.Init();
  const float length = UpgradeLength(sound);
  sound.PlayOneShot(AudioClipType::ClickTrainerUpgradeBtn, 1, true);
  Step(0.3);
  sound.PlayOneShot(AudioClipType::ClickTrainerUpgradeBtn, 1, true);
  // The second source was free, yet covering did not look for it.
  EXPECT_FALSE(sound.SourcePlayer1()->isPlaying());
  Step(length - 0.3 + 0.05);
  // With a clip of 0.5 s, the check comes at 0.55 s: the first sound would be over, while the one
  // begun at 0.3 lasts until 0.8.
  EXPECT_TRUE(sound.SourcePlayer()->isPlaying());  // the covering sound goes on
}

TEST_F(SoundManagerTest, WithEffectsOffNothingPlaysWhateverTheCoverSays) {
  SoundManager& sound = Made();
  sound.Init();
  sound.ChangeSourceState(false);
  EXPECT_EQ(sound.SourcePlayer()->volume(), 0);
  EXPECT_EQ(sound.SourcePlayer1()->volume(), 0);
  for (bool cover : {true, false}) sound.PlayOneShot(AudioClipType::Click, 1, cover);
  // The sources are not merely muted by their zero volume: the request starts nothing at all.
  EXPECT_FALSE(sound.SourcePlayer()->isPlaying());
  EXPECT_FALSE(sound.SourcePlayer1()->isPlaying());

  sound.ChangeSourceState(true);
  EXPECT_EQ(sound.SourcePlayer()->volume(), 1);
  sound.PlayOneShot(AudioClipType::Click, 1, false);
  EXPECT_TRUE(sound.SourcePlayer()->isPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchStopsAndRestartsFromTheBeginning) {
  SoundManager& sound = Made();
  sound.Init();
  engine::AudioSource* music = sound.MusicPlayer();
  // Moves the music well past its start, so that a restart shows as a time near zero.
  Step(1.0);
  ASSERT_GT(music->time(), 0.5f);

  sound.ChangeMusicState(true);  // already on: not restarted
  EXPECT_GT(music->time(), 0.5f);

  sound.ChangeMusicState(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->volume(), 0);
  EXPECT_FALSE(sound.MusicIsOpen());

  sound.ChangeMusicState(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->volume(), 1);
  // The position was beyond 0.5 s before the stop, so a value this small means a restart and not a
  // resume.
  EXPECT_LT(music->time(), 0.1f);
}

TEST_F(SoundManagerTest, SwitchesArePersistedAndAppliedAtTheNextInit) {
  {
    SoundManager& sound = Made();
    sound.Init();
    sound.ChangeMusicState(false);
    sound.ChangeSourceState(false);
  }
  // Both switches were written to player data as they changed, with no separate save call.
  EXPECT_FALSE(CommonDataHandler::Instance().GameMusicState());
  EXPECT_FALSE(CommonDataHandler::Instance().GameSourceState());

  SingletonRegistry::DestroyAll();  // a fresh data handler reads the stored values back
  SoundManager& again = Made();
  // Init applies the stored switches, so the music it would otherwise start stays silent.
  again.Init();
  EXPECT_FALSE(again.MusicIsOpen());
  EXPECT_FALSE(again.SourceIsOpen());
  EXPECT_FALSE(again.MusicPlayer()->isPlaying());
  again.ChangeBackgroundMuisc(AudioClipType::Bgm);  // music off: stays silent
  EXPECT_FALSE(again.MusicPlayer()->isPlaying());
}

TEST_F(SoundManagerTest, SpeedUpRaisesTheMusicPitch) {
  SoundManager& sound = Made();
  sound.Init();
  sound.ChangeMusicSpeed(true);
  EXPECT_FLOAT_EQ(sound.MusicPlayer()->pitch(), 1.5f);
  sound.ChangeMusicSpeed(false);
  EXPECT_FLOAT_EQ(sound.MusicPlayer()->pitch(), 1.0f);
}

}  // namespace

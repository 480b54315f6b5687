// Audio sources keep their own playing state on the frame clock, the same with a silent mixer
// as with none at all, so every case runs under both outputs.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "support/EngineFixture.h"
#include "unit/engine/AudioTestClips.h"

namespace {

using engine::AudioClip;
using engine::AudioOutput;
using engine::AudioSource;

// Checks playing state, time, loop, pitch and one-shots of an audio source by advancing the engine
// in fixed frames. The fixture writes two short clips, starts an engine on their folder, chooses
// the output under test and creates one source. Tests then start playback, run some frame time and
// compare the source's time with the clip lengths of 0.5 s and 0.1 s. Expected times thus follow
// from simulated frames and not from the speed of the machine.
constexpr double kFrame = 1.0 / 60;

class AudioSourceTest : public ::testing::TestWithParam<AudioOutput> {
 protected:
  // Members are initialised in declaration order: assets must exist before harness, whose settings
  // write the clips into that folder. The output is set before the first clip is loaded.
  AudioSourceTest() : previousOutput(engine::AudioDevice::Output()), harness(Settings(assets.path())) {
    engine::AudioDevice::SetOutput(GetParam());
    // Makes the type name known to templates, which the test with the parsed JSON needs.
    engine::ComponentRegistry::Register<AudioSource>("AudioSource");
    source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    beep = AudioClip::Load("Audio/beep");
    tick = AudioClip::Load("Music/tick");
  }
  ~AudioSourceTest() override {
    // The engine goes first, so its sources and clips are torn down while the output they were
    // made under is still set.
    harness.engine.reset();
    engine::AudioDevice::SetOutput(previousOutput);
  }

  // Clips written before the engine starts, into the assets folder it is given.
  static engine::EngineSettings Settings(const std::filesystem::path& folder) {
    testsupport::WriteWav(folder / "Audio" / "beep.wav", 0.5);
    testsupport::WriteWav(folder / "Music" / "tick.wav", 0.1);
    engine::EngineSettings settings;
    settings.app.assetsPath = folder;
    return settings;
  }

  void Run(double seconds) { harness.Run(seconds, kFrame); }

  testsupport::TempDir assets;
  AudioOutput previousOutput;
  testsupport::EngineHarness harness;
  // Owned by its game object, so it is valid only while the harness holds the engine.
  AudioSource* source = nullptr;
  std::shared_ptr<const AudioClip> beep, tick;
};

TEST_P(AudioSourceTest, ClipsComeFromTheAudioAndMusicFoldersWithTheirLengths) {
  ASSERT_TRUE(beep && tick);
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_NEAR(beep->length(), 0.5, 1e-3);
  EXPECT_NEAR(tick->length(), 0.1, 1e-3);
  EXPECT_EQ(AudioClip::Load("Audio/beep"), beep);  // loaded once, shared
}

TEST_P(AudioSourceTest, PlayRunsTheClipsLengthOfFrameTimeThenStops) {
  source->SetClip(beep);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Run(0.25);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-3);
  // 0.25 + 0.3 = 0.55 s passes the clip's 0.5 s, and a finished source reports time 0, not its
  // end.
  Run(0.3);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

TEST_P(AudioSourceTest, ALoopKeepsPlayingWithTimeWrappingAtTheClipsLength) {
  source->SetClip(beep);
  source->SetLoop(true);
  source->Play();
  // Two full passes take 1.0 s, so 0.3 s of the third remain as the time.
  Run(1.3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3, 1e-3);

  source->SetLoop(false);  // this pass is the last
  EXPECT_NEAR(source->time(), 0.3, 1e-3);
  // Reaches 0.45 s of the last pass; the next 0.1 s goes past 0.5 and ends it.
  Run(0.15);
  EXPECT_TRUE(source->isPlaying());
  Run(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, AOneShotPlaysOverTheClipAndLeavesItAlone) {
  source->SetClip(beep);
  source->SetLoop(true);
  source->Play();
  Run(0.2);
  source->PlayOneShot(tick, 0.5f);
  EXPECT_EQ(source->clip(), beep);
  EXPECT_NEAR(source->time(), 0.2, 1e-3);
  source->Stop();  // the clip and the one-shot
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);

  // Alone, a one-shot keeps the source playing for its own length; time stays 0.
  source->PlayOneShot(tick);
  EXPECT_TRUE(source->isPlaying());
  Run(0.05);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  // 0.05 + 0.06 = 0.11 s, just over the one-shot's 0.1 s.
  Run(0.06);
  EXPECT_FALSE(source->isPlaying());

  // And Play does not cut one-shots short.
  source->SetLoop(false);
  source->SetClip(tick);
  source->PlayOneShot(beep);
  source->Play();
  // Longer than the 0.1 s clip but shorter than the 0.5 s one-shot, so isPlaying and time answer
  // for different sounds here.
  Run(0.2);
  EXPECT_EQ(source->time(), 0);      // the clip is over...
  EXPECT_TRUE(source->isPlaying());  // ...the one-shot is not
}

TEST_P(AudioSourceTest, PitchIsAPlaybackRate) {
  source->SetClip(beep);
  source->SetPitch(2);
  source->Play();
  // At pitch 2, 0.2 s of frames moves the clip by 0.4 s; another 0.06 s brings it to 0.52 and past
  // the end.
  Run(0.2);
  EXPECT_NEAR(source->time(), 0.4, 1e-3);
  Run(0.06);
  EXPECT_FALSE(source->isPlaying());

  source->SetPitch(1);
  source->Play();
  Run(0.2);
  source->SetPitch(0.5f);  // the place is kept, the pace halves
  EXPECT_NEAR(source->time(), 0.2, 1e-3);
  // Half pace adds 0.1 s to the 0.2 s already played.
  Run(0.2);
  EXPECT_NEAR(source->time(), 0.3, 1e-3);
  // Pitch 0 freezes the place without ending playback, so the source still counts as playing after
  // a whole second.
  source->SetPitch(0);  // held where it is
  Run(1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3, 1e-3);
  EXPECT_EQ(source->pitch(), 0);
}

TEST_P(AudioSourceTest, ADisabledSourcePlaysNothingAndDisablingStopsIt) {
  engine::LogCapture log;
  source->SetClip(beep);
  source->SetEnabled(false);
  source->Play();
  source->PlayOneShot(tick);
  EXPECT_FALSE(source->isPlaying());
  // One warning for Play and one for PlayOneShot: a refused call is reported, not dropped
  // silently.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);

  source->SetEnabled(true);
  source->Play();
  Run(0.1);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

TEST_P(AudioSourceTest, TemplateFieldsSetTheSourceAndAMissingClipIsReportedOnce) {
  auto speakers = engine::Template::Parse(R"({"name": "Speakers", "children": [
      {"name": "Music", "components": [{"type": "AudioSource",
          "fields": {"clip": "Audio/beep", "loop": true, "playOnAwake": true, "volume": 3}}]},
      {"name": "Broken", "components": [{"type": "AudioSource", "fields": {"clip": "Audio/nothing"}}]}]})");
  engine::LogCapture log;
  engine::GameObject* root = engine::Instantiate(*speakers);
  auto* music = root->FindChild("Music")->GetComponent<AudioSource>();
  auto* broken = root->FindChild("Broken")->GetComponent<AudioSource>();

  EXPECT_EQ(music->clip(), beep);
  EXPECT_TRUE(music->isPlaying());
  // The template asks for a volume of 3, which is limited to 1.
  EXPECT_EQ(music->volume(), 1);
  // Runs past the clip's 0.5 s, so the source can only still be playing because the loop field was
  // applied.
  Run(0.7);
  EXPECT_TRUE(music->isPlaying());

  EXPECT_EQ(broken->clip(), nullptr);
  broken->Play();
  // The second call must not log again: the error count below covers loading the template and both
  // calls.
  broken->Play();
  Run(0.1);
  EXPECT_FALSE(broken->isPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("\"Audio/nothing\""));
}

// The second argument turns each output into a readable suffix for the test name.
INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceTest, ::testing::Values(AudioOutput::Silent, AudioOutput::Off),
                         [](const auto& info) { return info.param == AudioOutput::Silent ? "Silent" : "NoMixer"; });

}  // namespace

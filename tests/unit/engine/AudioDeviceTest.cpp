// The audio device on a machine without sound: it falls back to silence instead of failing,
// and its voices stay safe handles whatever happens to their channels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/AudioDevice.h"
#include "platform/engine/Log.h"
#include "support/ScopedEnv.h"
#include "unit/engine/AudioTestClips.h"

namespace {

using engine::AudioDevice;
using engine::AudioOutput;

// Runs the device in each output mode: one that falls back, one that is silent and one without a
// mixer. The chosen output is static state shared by the whole process, so each test sets it
// before calling Acquire, and the fixture puts the earlier value back. Sounds come from WAV bytes
// built in memory, and Play hands out voices that are then used to stop, pause or query a play.
class AudioDeviceTest : public ::testing::Test {
 protected:
  ~AudioDeviceTest() override { AudioDevice::SetOutput(previous); }
  // Read while the fixture is constructed, before the test body can change the output.
  AudioOutput previous = AudioDevice::Output();
};

TEST_F(AudioDeviceTest, WithoutASoundDeviceTheMixerRunsSilentInstead) {
  // SDL takes its audio driver from this variable, so an unknown name makes opening a real device
  // fail even on a machine that has one.
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-sound-driver");
  AudioDevice::SetOutput(AudioOutput::Auto);
  engine::LogCapture log;
  auto device = AudioDevice::Acquire();
  EXPECT_TRUE(device->HasMixer());
  EXPECT_FALSE(device->IsAudible());
  EXPECT_EQ(device->DriverName(), "dummy");
  EXPECT_TRUE(log.Contains("no sound device", engine::LogLevel::Warning));
  // The fallback is reported as a warning only; an error here would mean that a missing sound
  // device counts as a failure.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(AudioDevice::Acquire(), device);  // one device while it is held
}

TEST_F(AudioDeviceTest, WithoutAMixerAWavStillHasItsLengthAndVoicesAreEmpty) {
  AudioDevice::SetOutput(AudioOutput::Off);
  auto device = AudioDevice::Acquire();
  ASSERT_FALSE(device->HasMixer());
  auto sound = device->Decode(testsupport::WavBytes(0.5, 8000, 2), "beep");
  EXPECT_NEAR(sound->LengthSeconds(), 0.5, 1e-6);
  EXPECT_EQ(sound->Channels(), 2);
  // Without a mixer even a pitch of 2 gives back the same sound object.
  EXPECT_EQ(device->Resample(sound, 2), sound);
  AudioDevice::Voice voice = device->Play(sound, 0, true, 1);
  EXPECT_FALSE(voice);
  // Stopping and querying an empty voice must be harmless, so callers need not check what Play
  // returned.
  device->Stop(voice);
  EXPECT_FALSE(device->IsSounding(voice));
}

TEST_F(AudioDeviceTest, NotAudioIsAnErrorNamingTheFile) {
  AudioDevice::SetOutput(AudioOutput::Silent);
  auto device = AudioDevice::Acquire();
  try {
    device->Decode("these bytes are no sound", "readme");
    // Reached only when Decode does not throw.
    ADD_FAILURE() << "decoded text";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("\"readme\""), std::string::npos) << error.what();
  }
}

TEST_F(AudioDeviceTest, ResamplingForAPitchScalesTheLengthInversely) {
  AudioDevice::SetOutput(AudioOutput::Silent);
  auto device = AudioDevice::Acquire();
  auto sound = device->Decode(testsupport::WavBytes(0.5), "beep");
  EXPECT_NEAR(sound->LengthSeconds(), 0.5, 1e-3);
  // Pitch 1 needs no new samples, so the very same sound comes back.
  EXPECT_EQ(device->Resample(sound, 1), sound);
  EXPECT_NEAR(device->Resample(sound, 2)->LengthSeconds(), 0.25, 2e-3);
  EXPECT_NEAR(device->Resample(sound, 0.5)->LengthSeconds(), 1.0, 2e-3);
}

TEST_F(AudioDeviceTest, VoicesGrowPastTheFirstChannelsAndAStaleVoiceTouchesNoOtherPlay) {
  AudioDevice::SetOutput(AudioOutput::Silent);
  auto device = AudioDevice::Acquire();
  auto sound = device->Decode(testsupport::WavBytes(2), "long");

  std::vector<AudioDevice::Voice> voices;
  for (int i = 0; i < 64; ++i) voices.push_back(device->Play(sound, 0, true, 0.5f));
  for (const auto& voice : voices) EXPECT_TRUE(voice && device->IsSounding(voice));
  EXPECT_FALSE(device->Play(sound, 0, false, 1));  // every channel busy: dropped

  AudioDevice::Voice stale = voices[3];
  device->Stop(stale);
  // All 64 channels were taken and only the one of voices[3] was freed, so this play has to land
  // there. The stale voice then names the same channel but an ended play, and its Stop and Pause
  // must leave the new one sounding.
  AudioDevice::Voice next = device->Play(sound, 1.5, false, 1);  // from the middle, on the freed channel
  ASSERT_TRUE(next);
  EXPECT_EQ(next.channel, stale.channel);
  device->Stop(stale);
  device->Pause(stale);
  EXPECT_TRUE(device->IsSounding(next));
  EXPECT_FALSE(device->IsSounding(stale));
}

}  // namespace

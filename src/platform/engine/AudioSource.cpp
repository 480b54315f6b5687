#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {
// The pitches the resampler can make; the state keeps whatever pitch was set.
double AudiblePitch(float pitch) { return std::clamp(static_cast<double>(pitch), 0.05, 20.0); }
}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() { Stop(); }

void AudioSource::VisitFields(FieldVisitor& visitor) {
  visitor.Field("clip", clipPath_);
  visitor.Field("volume", volume_);
  visitor.Field("pitch", pitch_);
  visitor.Field("loop", loop_);
  visitor.Field("playOnAwake", playOnAwake_);
}

// --- settings

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  StopVoice();
  playing_ = false;
  time_ = 0;
  clip_ = std::move(clip);
  clipPath_.clear();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!device_) return;
  device_->SetVolume(voice_, volume_);
  for (const OneShot& shot : oneShots_) device_->SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::SetPitch(float pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  RestartVoice();
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  RestartVoice();
}

// --- playing

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("AudioSource on '", gameObject() ? gameObject()->Name() : "", "' is disabled; ", what, " plays nothing");
  return false;
}

void AudioSource::Play() {
  // Without a clip there is nothing to say: a missing one was reported when it was looked up.
  if (!CanPlay("Play") || !clip_) return;
  StopVoice();
  playing_ = true;
  time_ = 0;
  StartVoice(0);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Error("AudioSource on '", gameObject() ? gameObject()->Name() : "", "': PlayOneShot without a clip");
    return;
  }
  // A held source (pitch 0 or below) would hold a one-shot for ever; it plays none instead.
  if (!CanPlay("PlayOneShot") || Rate() <= 0) return;
  OneShot shot{.remaining = clip->length(), .rate = Rate(), .volumeScale = volumeScale, .voice = {}};
  shot.voice = Device().Play(clip->SoundAt(static_cast<float>(AudiblePitch(pitch_))), 0, false,
                             std::clamp(volume_ * volumeScale, 0.0f, 1.0f));
  oneShots_.push_back(shot);
}

void AudioSource::Stop() {
  StopVoice();
  playing_ = false;
  time_ = 0;
  if (device_)
    for (const OneShot& shot : oneShots_) device_->Stop(shot.voice);
  oneShots_.clear();
}

AudioDevice& AudioSource::Device() {
  if (!device_) device_ = AudioDevice::Acquire();
  return *device_;
}

void AudioSource::StartVoice(double from) {
  voiceIsTail_ = false;
  if (Rate() <= 0 || !clip_) return;
  double pitch = AudiblePitch(pitch_);
  // The resampled samples run 1/pitch as long as the clip, so the place scales with them.
  double start = from / pitch;
  voice_ = Device().Play(clip_->SoundAt(static_cast<float>(pitch)), start, loop_, volume_);
  voiceIsTail_ = loop_ && start > 0 && voice_;
}

void AudioSource::StopVoice() {
  if (device_) device_->Stop(voice_);
  voice_ = {};
  voiceIsTail_ = false;
}

void AudioSource::RestartVoice() {
  if (!playing_) return;
  StopVoice();
  StartVoice(time_);
}

// --- frames

void AudioSource::Awake() {
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  if (!clip_ && !clipPath_.empty()) clip_ = AudioClip::Load(clipPath_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::Update() {
  double step = Time::unscaledDeltaTime();
  if (playing_) {
    time_ += step * Rate();
    double length = clip_->length();
    if (time_ >= length) {
      if (loop_) {
        time_ = length > 0 ? std::fmod(time_, length) : 0;
        if (voiceIsTail_) {
          // The rest played once; now the loop proper, from the start of the clip.
          StopVoice();
          StartVoice(0);
        }
      } else {
        // The voice is kept: the device ends it by itself, and a new Play still cuts what is left.
        playing_ = false;
        time_ = 0;
      }
    }
  }
  std::erase_if(oneShots_, [step](OneShot& shot) {
    shot.remaining -= step * shot.rate;
    return shot.remaining <= 0;
  });
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::OnApplicationFocus(bool hasFocus) {
  if (!device_) return;
  auto apply = [&](AudioDevice::Voice voice) { hasFocus ? device_->Resume(voice) : device_->Pause(voice); };
  apply(voice_);
  for (const OneShot& shot : oneShots_) apply(shot.voice);
}

}  // namespace engine

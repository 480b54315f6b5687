// AudioSource: a component that plays audio clips: one clip at a time with Play (looping or
// not), and any number of fire-and-forget sounds on top with PlayOneShot.
//
// Its state is its own, kept on the engine's frame clock: isPlaying, time and loop read the same
// with or without a sound device (see AudioDevice), and on the manual clock of tests and scripts
// a clip plays exactly its length of frame time. time advances with unscaled frame time × pitch,
// and stands still while the application has no focus (its voices pause too). isPlaying is true
// while the clip or any one-shot still plays, as the sound manager's "is this source silent"
// test needs.
//
// Pitch is a playback rate, as on a tape: 2 plays twice as fast and an octave higher. The mixer
// has no such control, so the clip is resampled (once per pitch, kept by the clip) and the play
// restarts at the same place when the pitch changes; a pitch of 0 or below holds the clip where
// it is, silent, and starts no one-shots. One-shots keep the pitch they started with.
//
// Serialized fields (templates): "clip" (a resource path such as "Audio/click"), "volume",
// "pitch", "loop", "playOnAwake". A clip path that names nothing logs one error line when the
// source wakes, and the source then plays nothing. A disabled source plays nothing, and disabling
// one stops it. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  // --- settings
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Stops the clip playing now (one-shots go on); time goes back to 0.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  // Clamped to 0..1; applies at once, to one-shots too.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  // Plays the clip each time the source becomes enabled.
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // --- playing
  // The clip from the start (again, if it was playing).
  void Play();
  // `clip` once, at volume × volumeScale, over whatever plays; time and the clip stay as they are.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  // The clip and every one-shot.
  void Stop();
  bool isPlaying() const { return playing_ || !oneShots_.empty(); }
  // Seconds into the clip; 0 when it is not playing.
  float time() const { return static_cast<float>(time_); }

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  struct OneShot {
    double remaining = 0;  // seconds of clip left
    double rate = 1;
    float volumeScale = 1;
    AudioDevice::Voice voice;
  };

  bool CanPlay(const char* what) const;
  AudioDevice& Device();
  double Rate() const { return pitch_ > 0 ? pitch_ : 0; }
  // Starts the clip's voice `from` seconds into the clip, or none while the pitch holds it.
  void StartVoice(double from);
  void StopVoice();
  void RestartVoice();

  std::string clipPath_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;

  bool playing_ = false;
  double time_ = 0;
  std::shared_ptr<AudioDevice> device_;
  AudioDevice::Voice voice_;
  // A loop restarted from the middle plays its rest once; the loop proper begins at the wrap.
  bool voiceIsTail_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine

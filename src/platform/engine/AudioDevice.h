// AudioDevice: the process's one sound output, on SDL2_mixer. Opened lazily by the first clip
// or source that needs it (Acquire) and closed when the last holder lets go: every AudioClip
// and every AudioSource that has played holds it.
//
// A machine without sound must not fail: when the sound device cannot be opened (no sound card,
// no sound server, SDL_AUDIODRIVER naming something absent) the mixer runs on SDL's silent
// "dummy" driver instead, so clips still decode and know their lengths and voices go through the
// same steps, unheard. Only when even that fails, or the output is Off, is there no mixer: then
// clips know their length only for WAV files and voices are empty handles. None of this is an
// error for the game; one log line says which output is in use.
//
// A Voice is one play on a mixer channel. It stays a safe handle after its channel is reused by
// another play: operations on it then do nothing. Main thread only (the mixer guards its own
// audio thread).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class AudioOutput {
  Auto,    // the machine's sound device, silent when there is none
  Silent,  // decode and play unheard (headless runs, tests)
  Off,     // no mixer at all
};

class AudioDevice {
 public:
  // Decoded samples in the mixer's format, shared by a clip and the voices playing it.
  class Sound {
   public:
    ~Sound();
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    int64_t Frames() const { return frames_; }
    double LengthSeconds() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0; }
    bool HasSamples() const { return native_ != nullptr; }

   private:
    friend class AudioDevice;
    struct Native;
    Sound() = default;
    std::unique_ptr<Native> native_;
    int frequency_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
  };

  struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
  };

  // --- the device
  // The open device, or a newly opened one.
  static std::shared_ptr<AudioDevice> Acquire();
  // Used from the next opening on; a device already open keeps its output.
  static void SetOutput(AudioOutput output);
  static AudioOutput Output();

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool HasMixer() const;
  // Sound reaches a speaker (false on the silent driver and without a mixer).
  bool IsAudible() const;
  // SDL's name of the driver ("pulseaudio", "dummy"); empty without a mixer.
  const std::string& DriverName() const;

  // --- sounds
  // A whole file's bytes (WAV, OGG, MP3) decoded; std::runtime_error naming `name` when they are
  // not audio. Without a mixer only a WAV is read, for its length.
  std::shared_ptr<const Sound> Decode(std::string_view bytes, std::string_view name);
  // The sound played `pitch` times as fast, and so as much higher (0.05 to 20), made by
  // resampling once; the same sound when it has no samples or the pitch is 1.
  std::shared_ptr<const Sound> Resample(const std::shared_ptr<const Sound>& sound, double pitch);

  // --- voices
  // Plays from `startSeconds` of the sound; `loop` repeats it from the start, so a loop is
  // started only from 0 (a later start with `loop` plays the rest once). `volume` 0 to 1.
  // Empty without a mixer, without samples, or when every channel is busy.
  Voice Play(const std::shared_ptr<const Sound>& sound, double startSeconds, bool loop, float volume);
  void Stop(Voice voice);
  void SetVolume(Voice voice, float volume);
  void Pause(Voice voice);
  void Resume(Voice voice);
  bool IsSounding(Voice voice) const;

 private:
  struct State;
  AudioDevice();
  bool Owns(Voice voice) const;
  void Release(int channel);

  std::unique_ptr<State> state_;
};

}  // namespace engine

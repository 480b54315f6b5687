/*
 * Opens SDL_mixer once for all holders, turns file bytes into samples in the mixer's format and
 * plays them on a growing set of channels. Decode and Resample make Sounds; Play puts one on a
 * free channel and returns a Voice, whose serial later calls compare with the channel's slot
 * before touching the channel. The slot shares ownership of its sound, so the samples can outlive
 * the clip that started them. Sounds holding samples must go before the device closes the mixer.
 */
#include "platform/engine/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannelsOut = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: clicks follow taps closely
constexpr int kFirstVoices = 16;
constexpr int kMostVoices = 64;

AudioOutput& OutputSetting() {
  static AudioOutput output = AudioOutput::Auto;
  return output;
}

// Weak, so this record does not keep the device open; once the last holder lets go, Acquire finds
// nothing to lock and opens a new one.
std::weak_ptr<AudioDevice>& OpenDevice() {
  static std::weak_ptr<AudioDevice> device;
  return device;
}

// For 16-bit stereo this is 16 / 8 * 2 = 4 bytes.
int BytesPerFrame(Uint16 format, int channels) { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }

}  // namespace

struct AudioDevice::Sound::Native {
  Mix_Chunk* chunk = nullptr;
  std::vector<Uint8> pcm;  // the samples of a resampled sound; the chunk then only points at them
  // Runs before pcm is destroyed, so the chunk is gone before the bytes it may point at.
  // Mix_FreeChunk leaves samples alone that came through Mix_QuickLoad_RAW.
  ~Native() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

// Defined here because the unique_ptr can only delete Native where that type is complete.
AudioDevice::Sound::~Sound() = default;

struct AudioDevice::State {
  bool mixer = false;
  std::string driver;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // Starts at 1, since serial 0 marks an empty Voice and an unused slot.
  uint64_t nextSerial = 1;

  // What each mixer channel plays: the sound is kept alive while it may still sound, and a play
  // from the middle has its own chunk over the sound's samples.
  struct Slot {
    uint64_t serial = 0;
    std::shared_ptr<const Sound> sound;
    Mix_Chunk* partial = nullptr;
  };
  std::vector<Slot> slots;

  bool Open(const char* forcedDriver, std::string& failure);
  // A channel that plays nothing (a paused one counts as playing), growing the mixer's channels
  // up to kMostVoices; -1 when all of those are busy.
  int FreeChannel();
};

int AudioDevice::State::FreeChannel() {
  for (size_t channel = 0; channel < slots.size(); ++channel)
    if (!Mix_Playing(static_cast<int>(channel))) return static_cast<int>(channel);
  // Growth doubles: with 16 busy channels the mixer is asked for 32 and channel 16 is returned. If
  // the mixer grants no more, the size stays as it was and the result is -1.
  if (slots.size() >= kMostVoices) return -1;
  int first = static_cast<int>(slots.size());
  slots.resize(static_cast<size_t>(Mix_AllocateChannels(first * 2)));
  return first < static_cast<int>(slots.size()) ? first : -1;
}

bool AudioDevice::State::Open(const char* forcedDriver, std::string& failure) {
  // Override priority is needed to win over SDL_AUDIODRIVER, which beats a hint of normal
  // priority.
  if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
  bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // The next opening asks SDL (and SDL_AUDIODRIVER) afresh.
  if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!initialised) {
    failure = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannelsOut, kBufferFrames) != 0) {
    failure = Mix_GetError();
    // Undoes the initialisation above, so that a second attempt can start SDL audio on another
    // driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  // The device may open with other values than those asked for; frame sizes and lengths are
  // computed from what it really uses.
  Mix_QuerySpec(&frequency, &format, &channels);
  const char* name = SDL_GetCurrentAudioDriver();
  driver = name ? name : "";
  // A slot's index is its mixer channel number, so the vector takes the count the mixer reports.
  slots.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstVoices)));
  mixer = true;
  return true;
}

AudioDevice::AudioDevice() : state_(std::make_unique<State>()) {
  std::string failure;
  switch (OutputSetting()) {
    case AudioOutput::Auto:
      if (state_->Open(nullptr, failure)) break;
      Log::Warning("audio: no sound device (", failure, "); sound stays silent");
      [[fallthrough]];
    case AudioOutput::Silent:
      if (!state_->Open("dummy", failure))
        Log::Warning("audio: no mixer (", failure, "); clips are silent and only WAV lengths are known");
      break;
    case AudioOutput::Off: break;
  }
  if (state_->mixer) Log::Info("audio: mixer open on the ", state_->driver, " driver");
}

AudioDevice::~AudioDevice() {
  if (!state_->mixer) return;
  // Order matters: playback stops first, then the slots let go of chunks and sounds while the
  // mixer is still open to free them, and only then does it close.
  Mix_HaltChannel(-1);
  for (size_t channel = 0; channel < state_->slots.size(); ++channel) Release(static_cast<int>(channel));
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioDevice> AudioDevice::Acquire() {
  if (auto device = OpenDevice().lock()) return device;
  std::shared_ptr<AudioDevice> device(new AudioDevice());
  OpenDevice() = device;
  return device;
}

void AudioDevice::SetOutput(AudioOutput output) { OutputSetting() = output; }
AudioOutput AudioDevice::Output() { return OutputSetting(); }

bool AudioDevice::HasMixer() const { return state_->mixer; }
// SDL's "disk" driver writes to a file, so it counts as unheard too.
bool AudioDevice::IsAudible() const { return state_->mixer && state_->driver != "dummy" && state_->driver != "disk"; }
const std::string& AudioDevice::DriverName() const { return state_->driver; }

std::shared_ptr<const AudioDevice::Sound> AudioDevice::Decode(std::string_view bytes, std::string_view name) {
  std::shared_ptr<Sound> sound(new Sound());
  // Reads the caller's bytes in place, so they must stay valid until this returns. The 1 passed to
  // either loader makes it close the source, also on failure.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!state_->mixer) {
    // Lengths still matter without sound: a source's playing state follows them.
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(source, 1, &spec, &samples, &length)) {
      sound->frequency_ = spec.freq;
      sound->channels_ = spec.channels;
      // Uses the file's own format: 176400 bytes of 16-bit stereo are 44100 frames, one second at
      // 44100 Hz. Data that is not WAV leaves all three values at 0.
      sound->frames_ = length / BytesPerFrame(spec.format, spec.channels);
      SDL_FreeWAV(samples);
    }
    return sound;
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
  if (!chunk) throw std::runtime_error(Text::Quoted(name) + " is not playable audio: " + Mix_GetError());
  sound->native_ = std::make_unique<Sound::Native>();
  sound->native_->chunk = chunk;
  // The mixer has already converted the samples, so the device's rate and channel count apply, not
  // the file's.
  sound->frequency_ = state_->frequency;
  sound->channels_ = state_->channels;
  sound->frames_ = chunk->alen / BytesPerFrame(state_->format, state_->channels);
  return sound;
}

std::shared_ptr<const AudioDevice::Sound> AudioDevice::Resample(const std::shared_ptr<const Sound>& sound,
                                                                double pitch) {
  pitch = std::clamp(pitch, 0.05, 20.0);
  if (!sound->HasSamples() || pitch == 1.0 || !state_->mixer) return sound;
  // Samples taken to be recorded at pitch × the rate, converted back to the rate: they play
  // faster and higher, as one change (the way a tape runs fast).
  int from = std::max(1, static_cast<int>(std::lround(sound->frequency_ * pitch)));
  // A one-shot conversion of the whole buffer; SDL's streaming converter keeps back a tail.
  SDL_AudioCVT cvt;
  // At pitch 2 and 44100 Hz, "from" is 88200; converting down to 44100 halves the frames, so one
  // second plays in half a second.
  if (SDL_BuildAudioCVT(&cvt, state_->format, static_cast<Uint8>(sound->channels_), from, state_->format,
                        static_cast<Uint8>(sound->channels_), sound->frequency_) < 0) {
    Log::Warning("audio: cannot change the pitch (", SDL_GetError(), "); the clip plays at its own pitch");
    return sound;
  }
  const Mix_Chunk* original = sound->native_->chunk;
  std::shared_ptr<Sound> pitched(new Sound());
  pitched->native_ = std::make_unique<Sound::Native>();
  std::vector<Uint8>& pcm = pitched->native_->pcm;
  cvt.len = static_cast<int>(original->alen);
  // The conversion works in place and may need more room on the way than the input takes, hence
  // len_mult. It runs on a copy because the original samples are shared.
  pcm.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
  std::copy_n(original->abuf, original->alen, pcm.data());
  cvt.buf = pcm.data();
  if (SDL_ConvertAudio(&cvt) < 0) {
    Log::Warning("audio: cannot change the pitch (", SDL_GetError(), "); the clip plays at its own pitch");
    return sound;
  }
  int frameBytes = BytesPerFrame(state_->format, sound->channels_);
  // Cuts to whole frames: 1003 bytes at 4 per frame become 1000.
  pcm.resize(static_cast<size_t>(cvt.len_cvt) / frameBytes * frameBytes);
  pcm.shrink_to_fit();
  if (pcm.empty()) return sound;
  // Made only after shrink_to_fit, which may move the buffer; pcm must not be resized from here
  // on.
  pitched->native_->chunk = Mix_QuickLoad_RAW(pcm.data(), static_cast<Uint32>(pcm.size()));
  pitched->frequency_ = sound->frequency_;
  pitched->channels_ = sound->channels_;
  pitched->frames_ = static_cast<int64_t>(pcm.size()) / frameBytes;
  return pitched;
}

AudioDevice::Voice AudioDevice::Play(const std::shared_ptr<const Sound>& sound, double startSeconds, bool loop,
                                     float volume) {
  if (!state_->mixer || !sound || !sound->HasSamples()) return {};
  int channel = state_->FreeChannel();
  if (channel < 0) return {};
  // A finished play leaves its sound and serial in the slot. Clearing them here frees its partial
  // chunk and turns the old Voice stale.
  Release(channel);
  State::Slot& slot = state_->slots[static_cast<size_t>(channel)];
  Mix_Chunk* chunk = sound->native_->chunk;
  auto startFrame = static_cast<int64_t>(std::max(0.0, startSeconds) * sound->frequency_);
  if (startFrame > 0) {
    if (startFrame >= sound->frames_) return {};
    // Starting at 1.5 seconds at 44100 Hz is frame 66150, byte 264600 for 16-bit stereo. The
    // partial chunk borrows the sound's samples from there.
    Uint32 offset = static_cast<Uint32>(startFrame) * BytesPerFrame(state_->format, sound->channels_);
    slot.partial = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    chunk = slot.partial;
    // Repeating the partial chunk would return to the offset, not to the start of the sound.
    loop = false;
  }
  // Set before playing, because the channel keeps the volume of its previous play. A volume of 0.5
  // becomes 64 of 128.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (!chunk || Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
    Release(channel);
    return {};
  }
  slot.sound = sound;
  // Serials are not reused: a Voice with channel 3 and serial 7 stops matching once slot 3 holds
  // serial 8.
  slot.serial = state_->nextSerial++;
  return Voice{channel, slot.serial};
}

bool AudioDevice::Owns(Voice voice) const {
  // A play that ended by itself still owns its slot until the channel is reused or released.
  return voice && voice.channel >= 0 && voice.channel < static_cast<int>(state_->slots.size()) &&
         state_->slots[static_cast<size_t>(voice.channel)].serial == voice.serial;
}

void AudioDevice::Release(int channel) {
  State::Slot& slot = state_->slots[static_cast<size_t>(channel)];
  // The partial chunk is halted and freed before the reset below, which may destroy the sound
  // whose samples it points at. A whole sound is not halted here, so Stop does that first.
  if (slot.partial) {
    Mix_HaltChannel(channel);
    Mix_FreeChunk(slot.partial);
  }
  slot = State::Slot{};
}

void AudioDevice::Stop(Voice voice) {
  if (!Owns(voice)) return;
  Mix_HaltChannel(voice.channel);
  Release(voice.channel);
}

void AudioDevice::SetVolume(Voice voice, float volume) {
  if (Owns(voice))
    Mix_Volume(voice.channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioDevice::Pause(Voice voice) {
  if (Owns(voice)) Mix_Pause(voice.channel);
}

void AudioDevice::Resume(Voice voice) {
  if (Owns(voice)) Mix_Resume(voice.channel);
}

// Also true for a paused voice, as Mix_Playing ignores pausing.
bool AudioDevice::IsSounding(Voice voice) const { return Owns(voice) && Mix_Playing(voice.channel); }

}  // namespace engine

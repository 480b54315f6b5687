// AudioClip: a sound asset, loaded through Resources by the game's path ("Audio/click",
// "Music/bgm" for assets/Audio/click.ogg, .wav or .mp3) and decoded whole, so that playing it
// never waits for the disk. It knows its length even on a machine without sound (see
// AudioDevice); only compressed clips with no mixer at all come out with length 0.
// Immutable once loaded and shared by every source that plays it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/AudioDevice.h"

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::shared_ptr<AudioDevice> device, std::shared_ptr<const AudioDevice::Sound> sound);

  // The file name without its extension ("click").
  const std::string& name() const { return name_; }
  // Seconds.
  float length() const { return static_cast<float>(sound_->LengthSeconds()); }
  int frequency() const { return sound_->Frequency(); }
  int channels() const { return sound_->Channels(); }
  // Sample frames (one per channel group).
  int64_t samples() const { return sound_->Frames(); }

  // --- loading
  // For Resources::Load<AudioClip>.
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<AudioClip> Read(const std::filesystem::path& file);
  // The clip at a resource path of the current engine. Null, with one error line naming the
  // path, when there is none (or the file there is not audio, which Resources reports).
  static std::shared_ptr<const AudioClip> Load(std::string_view path);

  // --- for AudioSource
  // The samples to play at `pitch` (1: as decoded). Other pitches are resampled on first use
  // and kept, a few at a time, so that a pitch toggled back and forth costs nothing after once.
  std::shared_ptr<const AudioDevice::Sound> SoundAt(float pitch) const;
  const std::shared_ptr<AudioDevice>& Device() const { return device_; }

 private:
  // The device is declared first so that it outlives the sounds, whose samples it frees.
  std::shared_ptr<AudioDevice> device_;
  std::string name_;
  std::shared_ptr<const AudioDevice::Sound> sound_;
  // By pitch in thousandths.
  mutable std::map<int, std::shared_ptr<const AudioDevice::Sound>> pitched_;
};

}  // namespace engine

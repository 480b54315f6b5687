/*
 * Loads sounds through Resources, decodes them whole on the shared audio device and hands out
 * their samples at a requested pitch. Each clip keeps the device that decoded it, because SoundAt
 * resamples on it later.
 */
#include "platform/engine/AudioClip.h"

#include <array>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace engine {
namespace {
// A fifth distinct pitch empties the clip's cache before it is stored; a caller still holding a
// dropped copy keeps it alive.
constexpr size_t kMostPitches = 4;
}  // namespace

AudioClip::AudioClip(std::string name, std::shared_ptr<AudioDevice> device,
                     std::shared_ptr<const AudioDevice::Sound> sound)
    : device_(std::move(device)), name_(std::move(name)), sound_(std::move(sound)) {}

std::span<const std::string_view> AudioClip::Extensions() {
  static constexpr std::array<std::string_view, 3> kExtensions{".ogg", ".wav", ".mp3"};
  return kExtensions;
}

std::shared_ptr<AudioClip> AudioClip::Read(const std::filesystem::path& file) {
  std::shared_ptr<AudioDevice> device = AudioDevice::Acquire();
  std::string name = file.stem().string();
  auto sound = device->Decode(ReadFileText(file), name);
  // Decoding uses both the name and the device, so they are moved into the clip only now.
  return std::make_shared<AudioClip>(std::move(name), std::move(device), std::move(sound));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
  Resources& resources = Engine::Current().GetResources();
  auto clip = resources.Load<AudioClip>(path);
  // A file that is there but not audio has had its line from Resources already.
  if (!clip && resources.Resolve(path, Extensions()).empty()) Log::Error("audio clip \"", path, "\" was not found");
  return clip;
}

std::shared_ptr<const AudioDevice::Sound> AudioClip::SoundAt(float pitch) const {
  // Rounding to thousandths lets nearly equal pitches share one copy: 1.2 gives 1200, while 1.0004
  // gives 1000, the original sound.
  auto key = static_cast<int>(std::lround(pitch * 1000));
  if (key == 1000 || !sound_->HasSamples()) return sound_;
  if (auto found = pitched_.find(key); found != pitched_.end()) return found->second;
  // A pitch swept smoothly would make a new copy every frame; keep only the last few.
  if (pitched_.size() >= kMostPitches) pitched_.clear();
  // Resamples at the rounded pitch, so the stored copy does not depend on which pitch asked first.
  auto made = device_->Resample(sound_, key / 1000.0);
  pitched_.emplace(key, made);
  return made;
}

}  // namespace engine

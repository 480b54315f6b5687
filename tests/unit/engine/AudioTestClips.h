// Tiny sound files made by the tests themselves (no binaries in the tree): a 16-bit PCM WAV
// of a sine tone, as bytes or written under an assets folder.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace testsupport {

inline std::string WavBytes(double seconds, int rate = 22050, int channels = 1) {
  auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
  uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
  std::string out;
  auto put = [&out](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  out += "RIFF";
  put(36 + dataBytes, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(static_cast<uint32_t>(channels), 2);
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate * channels * 2), 4);
  put(static_cast<uint32_t>(channels * 2), 2);
  put(16, 2);
  out += "data";
  put(dataBytes, 4);
  for (uint32_t frame = 0; frame < frames; ++frame) {
    auto sample = static_cast<int16_t>(6000 * std::sin(frame * 2 * std::numbers::pi * 440 / rate));
    for (int c = 0; c < channels; ++c) put(static_cast<uint16_t>(sample), 2);
  }
  return out;
}

inline void WriteWav(const std::filesystem::path& file, double seconds) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << WavBytes(seconds);
}

}  // namespace testsupport

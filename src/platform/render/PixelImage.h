// PixelImage: the pixels of a frame or a PNG file in memory (for screenshots and the checks
// that look at them), 32-bit ARGB rows from the top.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace render {

class PixelImage {
 public:
  PixelImage(int width, int height, std::vector<uint32_t> pixels);

  // Empty when the file is missing or not an image.
  static std::optional<PixelImage> Load(const std::filesystem::path& file);
  // An encoded image in memory (PNG, JPEG, ... as downloaded); empty when the bytes are not one.
  static std::optional<PixelImage> Decode(std::string_view bytes);
  // False (with a log line) when the file cannot be written.
  bool SavePng(const std::filesystem::path& file) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xAARRGGBB; (0, 0) is the top left.
  uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  engine::Color ColorAt(int x, int y) const;
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace render

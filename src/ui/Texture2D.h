// Texture2D: a whole-image asset under the assets folder ("Textures/HeadIcon/head_icon": PNG,
// JPEG or SVG), loaded through Resources. It keeps where the image is and its size; widgets
// that show it draw it by resource path, and the canvas rasterises it at the size shown.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

class Texture2D {
 public:
  Texture2D(std::filesystem::path file, int width, int height)
      : file_(std::move(file)), width_(width), height_(height) {}

  const std::filesystem::path& File() const { return file_; }
  // Pixels for bitmaps, SVG user units for vector images.
  int Width() const { return width_; }
  int Height() const { return height_; }

  // For Resources::Load<Texture2D>.
  static std::span<const std::string_view> Extensions();
  // Throws std::runtime_error naming the file when it is not an image.
  static std::shared_ptr<Texture2D> Read(const std::filesystem::path& file);

 private:
  std::filesystem::path file_;
  int width_ = 0;
  int height_ = 0;
};

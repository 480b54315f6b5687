/*
 * Reads an image file just to learn its size, choosing the SVG parser or the bitmap loader by file
 * extension.
 */
#include "ui/Texture2D.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Resources.h"
#include "platform/render/PixelImage.h"
#include "platform/render/SvgDocument.h"

std::span<const std::string_view> Texture2D::Extensions() {
  static constexpr std::array<std::string_view, 4> kExtensions{".png", ".jpg", ".jpeg", ".svg"};
  return kExtensions;
}

std::shared_ptr<Texture2D> Texture2D::Read(const std::filesystem::path& file) {
  // The comparison is case-sensitive: a file ending in ".SVG" goes to the bitmap loader.
  if (file.extension() == ".svg") {
    auto svg = render::SvgDocument::Parse(engine::ReadFileText(file));
    if (!svg) throw std::runtime_error(file.string() + " is not an SVG image");
    // Fractional SVG sizes are rounded to the nearest integer, so 24.6 becomes 25.
    return std::make_shared<Texture2D>(file, static_cast<int>(std::lround(svg->Size().x)),
                                       static_cast<int>(std::lround(svg->Size().y)));
  }
  auto image = render::PixelImage::Load(file);
  if (!image) throw std::runtime_error(file.string() + " is not an image");
  return std::make_shared<Texture2D>(file, image->Width(), image->Height());
}

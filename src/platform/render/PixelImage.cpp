/*
 * Moves images between encoded files or bytes and a tightly packed pixel vector, using SDL
 * surfaces as the step between. Load and Decode both end in FromSurface, which converts whatever
 * format was decoded to ARGB. SavePng goes the other way and logs its failures, while loading
 * reports them just by an empty result.
 */
#include "platform/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "platform/engine/Log.h"

namespace render {

// `pixels` must hold width * height entries; this is not checked here, and Pixel indexes by it.
PixelImage::PixelImage(int width, int height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

namespace {

// Takes the surface; empty for a null one.
std::optional<PixelImage> FromSurface(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return std::nullopt;
  std::vector<uint32_t> pixels(static_cast<size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  // Copied row by row because a surface's rows may be padded: `pitch` can exceed width * 4, while
  // the vector has no gaps.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * argb->w], static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  SDL_UnlockSurface(argb);
  PixelImage image(argb->w, argb->h, std::move(pixels));
  SDL_FreeSurface(argb);
  return image;
}

}  // namespace

std::optional<PixelImage> PixelImage::Load(const std::filesystem::path& file) {
  return FromSurface(IMG_Load(file.c_str()));
}

std::optional<PixelImage> PixelImage::Decode(std::string_view bytes) {
  // SDL takes the length as an int, so larger inputs are refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // IMG_Load_RW closes the source (freesrc = 1) whether or not it decodes.
  return source ? FromSurface(IMG_Load_RW(source, 1)) : std::nullopt;
}

bool PixelImage::SavePng(const std::filesystem::path& file) const {
  // The surface borrows the vector's memory instead of copying it; saving only reads it, hence the
  // const_cast.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels_.data()), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    engine::Log::Error("image ", file.string(), " could not be made: ", SDL_GetError());
    return false;
  }
  int status = IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  if (status != 0) engine::Log::Error("image ", file.string(), " could not be written: ", IMG_GetError());
  return status == 0;
}

engine::Color PixelImage::ColorAt(int x, int y) const {
  uint32_t p = Pixel(x, y);
  // For 0xFF8000FF, shift 8 gives 0x00 and shift 16 gives 0x80, about 0.5.
  auto channel = [&](int shift) { return static_cast<float>((p >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace render

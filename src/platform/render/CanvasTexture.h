// CanvasTexture: a texture the canvas made and keeps (inside the renderer only: callers see it
// through TextureView), with the copies made from it, tinted or stretched once. Shared by the
// canvas's caches and its recording and replay of frames.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace render {

struct CanvasTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  int64_t lastUsed = 0;
  // Unique for the process: how a recorded frame tells textures apart (addresses are reused).
  uint64_t serial = 0;
  bool opaque = false;  // every pixel's alpha is full
  // Copies with a tint baked in (see Canvas::TintedTexture); a copy's own tint, packed as ARGB.
  std::vector<std::unique_ptr<CanvasTexture>> tinted;
  uint32_t tint = 0xFFFFFFFF;
  // Copies with a fading tint baked in for a frame or a few (see Canvas::FadedCopy), kept apart
  // from the tints that hold so that a fade does not push those out.
  std::vector<std::unique_ptr<CanvasTexture>> faded;
  // Parts of it stretched to another size once (see Canvas::ScaledCopy): what part, how large.
  std::vector<std::unique_ptr<CanvasTexture>> scaled;
  SDL_Rect scaledFrom{};

  CanvasTexture() = default;
  CanvasTexture(const CanvasTexture&) = delete;
  CanvasTexture& operator=(const CanvasTexture&) = delete;
  ~CanvasTexture() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

// Unique for the process: a new texture's serial.
uint64_t NextTextureSerial();

}  // namespace render

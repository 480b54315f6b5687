// GlxSubBuffer: puts rectangles of an OpenGL window's back buffer on the desktop without a swap
// (GLX's copy-sub-buffer extension), so that a back buffer that is never swapped keeps the
// picture from one frame to the next and a frame shows only what it drew. Only where the window
// is an X11 one drawn through GLX and the driver has the extension. Main thread, with the
// window's GL context current.
#pragma once

#include <memory>
#include <span>

#include "platform/render/Rect.h"

struct SDL_Window;

namespace render {

class GlxSubBuffer {
 public:
  // Null where the window's current context cannot show parts of its back buffer.
  static std::unique_ptr<GlxSubBuffer> For(SDL_Window* window);

  // Shows the rectangles (window pixels, y down) of the back buffer as they are drawn so far;
  // `height` is the drawable's, for GL's rows that count from the bottom.
  void Show(std::span<const RectI> rects, int height) const;

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
  GlxSubBuffer(void* display, unsigned long drawable, CopySubBuffer copy)
      : display_(display), drawable_(drawable), copy_(copy) {}

  void* display_;
  unsigned long drawable_;
  CopySubBuffer copy_;
};

}  // namespace render

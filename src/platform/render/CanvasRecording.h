// Canvas::Recording: the two frames' records a canvas with partial redraw keeps, and the
// picture it keeps between them. Inside the canvas only (its .cpp files).
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/CanvasTexture.h"
#include "platform/render/FrameRecord.h"

namespace render {

// Two frames' records: the one being made and the one on screen.
struct Canvas::Recording {
  FrameRecord current;
  FrameRecord shown;
  std::unique_ptr<CanvasTexture> target;  // the kept picture, when the canvas has its own
  RectI outputSize;                       // the output's, when it keeps the picture itself
  // The backdrop stack drawn into a texture of its own (see FrameRecord::FindBackdrop), by key.
  struct Backdrop {
    uint64_t key = 0;
    std::unique_ptr<CanvasTexture> texture;
  } backdrop;
  bool redrawingLast = false;               // the backdrop is left out of the check that compares with it
  bool cleared = false;                     // the frame being made starts with the clear
  std::vector<const DrawCommand*> visible;  // what one damaged rectangle draws (kept for its storage)
};

}  // namespace render

// RedrawCheck: draws the UI the way a window with partial redraw does, on an offscreen window,
// and after every such frame the same frame drawn whole, so that a test sees a missed rectangle
// in the picture: the largest difference of one channel between the two, and where it is.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gui/Root.h"
#include "platform/render/Window.h"

namespace testsupport {

class RedrawCheck {
 public:
  struct Result {
    int difference = 0;          // the largest of one channel, 0..255
    int x = -1, y = -1;          // where it is
    render::FrameReport report;  // what the partial frame drew
    std::string Where() const { return "at " + std::to_string(x) + "," + std::to_string(y); }
  };

  // `ownTarget`: the picture kept in a texture of the canvas, as on renderers that lose it.
  RedrawCheck(int width, int height, bool ownTarget = false)
      : window_(render::Window::Open({.width = width, .height = height, .headless = true})) {
    window_->GetCanvas().SetPartialRedraw(true, ownTarget);
  }

  render::Canvas& Canvas() { return window_->GetCanvas(); }

  Result Frame() {
    render::Canvas& canvas = Canvas();
    window_->BeginFrame(kBackground);
    gui::Root::DrawAll(canvas);
    Result result;
    result.report = canvas.LastFrame();
    render::PixelImage partial = canvas.ReadPixels();
    canvas.RedrawLast();
    render::PixelImage whole = canvas.ReadPixels();
    for (int y = 0; y < partial.Height(); ++y)
      for (int x = 0; x < partial.Width(); ++x) {
        uint32_t a = partial.Pixel(x, y), b = whole.Pixel(x, y);
        for (int shift = 0; shift < 32; shift += 8) {
          int d = std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
          if (d > result.difference) result.difference = d, result.x = x, result.y = y;
        }
      }
    return result;
  }

 private:
  static constexpr engine::Color kBackground{0.11f, 0.13f, 0.18f, 1};
  std::unique_ptr<render::Window> window_;
};

}  // namespace testsupport

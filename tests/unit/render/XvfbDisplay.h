// XvfbDisplay: an X server of a test's own (Xvfb, on a display number it picks itself), ended
// with the object, and what a test does to a window on it through Xlib: reads the pixels the
// server holds for it, or spoils them and tells the window, as when another window was over it.
// Xlib stays out of the header: its macros clash with GoogleTest's names.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/PixelImage.h"

namespace rendertest {

class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  static bool Installed();
  // ":N"; empty when the server did not start.
  const std::string& Name() const { return name_; }

  // The window's pixels (SDL's window number) as the server has them, opaque ARGB; empty on failure.
  static std::optional<render::PixelImage> WindowPixels(uint32_t sdlWindowId);
  // Paints the whole window over and sends it an exposure.
  static void SpoilWindow(uint32_t sdlWindowId);

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace rendertest

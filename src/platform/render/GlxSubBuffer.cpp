#include "platform/render/GlxSubBuffer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace render {

namespace {

// The GLX entry points are looked up through SDL, so that the game links no GL or X library.
using GetCurrentContext = void* (*)();
using GetCurrentDrawable = unsigned long (*)();
using QueryExtensionsString = const char* (*)(void* display, int screen);

template <class Function>
Function Lookup(const char* name) {
  return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

bool HasExtension(const char* extensions, std::string_view name) {
  for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
    size_t end = rest.find(' ');
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

std::unique_ptr<GlxSubBuffer> GlxSubBuffer::For(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto context = Lookup<GetCurrentContext>("glXGetCurrentContext");
  auto drawable = Lookup<GetCurrentDrawable>("glXGetCurrentDrawable");
  auto extensions = Lookup<QueryExtensionsString>("glXQueryExtensionsString");
  auto copy = Lookup<CopySubBuffer>("glXCopySubBufferMESA");
  // An EGL context (Wayland, or X11 through EGL) has no current GLX context.
  if (!context || !drawable || !extensions || !copy || !context()) return nullptr;
  if (drawable() != info.info.x11.window) return nullptr;
  Display* display = info.info.x11.display;
  if (!HasExtension(extensions(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) return nullptr;
  return std::unique_ptr<GlxSubBuffer>(new GlxSubBuffer(display, info.info.x11.window, copy));
#else
  (void)window;
  return nullptr;
#endif
}

void GlxSubBuffer::Show(std::span<const RectI> rects, int height) const {
  if (rects.empty()) return;
  // Every copy flushes GL and waits for it (waking each of a software rasteriser's threads), so
  // rectangles near each other go as the one around them: the back buffer holds the whole
  // picture, and a few more pixels cost less than another flush.
  int64_t area = 0;
  RectI around = rects.front();
  for (const RectI& r : rects) {
    area += static_cast<int64_t>(r.width) * r.height;
    int right = std::max(around.x + around.width, r.x + r.width);
    int bottom = std::max(around.y + around.height, r.y + r.height);
    around.x = std::min(around.x, r.x), around.y = std::min(around.y, r.y);
    around.width = right - around.x, around.height = bottom - around.y;
  }
  if (static_cast<int64_t>(around.width) * around.height <= 2 * area) rects = std::span<const RectI>(&around, 1);
  for (const RectI& r : rects) copy_(display_, drawable_, r.x, height - r.y - r.height, r.width, r.height);
}

}  // namespace render

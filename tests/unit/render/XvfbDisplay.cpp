/*
 * Forks an Xvfb server for a test, learns its display number through a pipe, and reads or paints
 * over SDL windows through Xlib. The constructor blocks until the server has written its number or
 * closed the pipe, and the destructor ends the server and reaps it. The two window calls are
 * static and borrow the X connection SDL holds for the window, so SDL must have opened that window
 * on an X11 display first.
 */
#include "unit/render/XvfbDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace rendertest {

namespace {

// SDL's connection and the X window behind SDL's window; false when it is no X11 window.
bool Native(uint32_t sdlWindowId, Display*& display, Window& window) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the struct, so it has to be set ahead of
  // SDL_GetWindowWMInfo.
  SDL_VERSION(&info.version);
  SDL_Window* sdlWindow = SDL_GetWindowFromID(sdlWindowId);
  if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display, window = info.info.x11.window;
  return true;
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
  int fds[2];
  if (!Installed() || pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // The server goes with the test, even one that aborts; its output stays out of the test's.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1), dup2(quiet, 2);
    dup2(fds[1], 3);
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr);
    // Reached when exec fails; _exit skips the exit handlers and stdio buffers copied from the
    // test process.
    _exit(127);
  }
  // While the parent held a write end, the read below would never see the pipe close after a
  // failed start.
  close(fds[1]);
  // The server writes its number once it takes connections; a failed start closes the pipe.
  std::string number;
  char c = 0;
  while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool XvfbDisplay::Installed() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

std::optional<render::PixelImage> XvfbDisplay::WindowPixels(uint32_t sdlWindowId) {
  Display* display = nullptr;
  Window window = 0;
  XWindowAttributes attributes;
  if (!Native(sdlWindowId, display, window) || !XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  std::vector<uint32_t> pixels(static_cast<size_t>(attributes.width) * attributes.height);
  for (int y = 0; y < attributes.height; ++y)
    for (int x = 0; x < attributes.width; ++x)
      pixels[static_cast<size_t>(y) * attributes.width + x] = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu);
  XDestroyImage(image);
  return render::PixelImage(attributes.width, attributes.height, std::move(pixels));
}

void XvfbDisplay::SpoilWindow(uint32_t sdlWindowId) {
  Display* display = nullptr;
  Window window = 0;
  if (!Native(sdlWindowId, display, window)) return;
  GC gc = XCreateGC(display, window, 0, nullptr);
  XSetForeground(display, gc, 0xFF00FF);
  XFillRectangle(display, window, gc, 0, 0, 0xFFFF, 0xFFFF);
  XFreeGC(display, gc);
  // Zero width and height reach to the window's far edges; True asks for the Expose event.
  XClearArea(display, window, 0, 0, 0, 0, True);
  // Waits until the server has handled it all, so the caller's next poll can find the event.
  XSync(display, False);
}

}  // namespace rendertest

// Window: the game's desktop window on SDL2 (540 × 960 by default, resizable), or, headless,
// an offscreen one drawn by the software renderer; its events translated for the frame
// driver (pointer positions in output pixels), the canvas each frame is drawn on, and the
// presentation and screenshot of that frame. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Canvas.h"

namespace render {

class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowEvent {
  enum class Kind {
    Quit,
    FocusLost,
    FocusGained,
    Resized,
    PointerMoved,
    PointerPressed,
    PointerReleased,
    Wheel,  // the mouse wheel turned, by `notches` (positive: away from the player), the pointer at x, y
    EscapePressed,
  };
  Kind kind;
  int width = 0;  // Resized: the new output size in pixels
  int height = 0;
  float x = 0;  // pointer events: the position in output pixels
  float y = 0;
  float notches = 0;
};

struct WindowSettings {
  std::string title = "Idle Trainer";
  int width = 540;
  int height = 960;
  // Offscreen, software-rendered, no events: for scripts, tests and machines without a display.
  bool headless = false;
};

class Window {
 public:
  // Throws WindowError when no window can be opened (no display, for instance).
  static std::unique_ptr<Window> Open(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool IsHeadless() const { return headless_; }

  // --- events
  // Events since the last call, oldest first (none when headless).
  std::vector<WindowEvent> PollEvents();
  // Sleeps until an event arrives or the time passes (used while the game has no focus).
  void WaitForEvent(int timeoutMilliseconds);

  // --- frames
  Canvas& GetCanvas() { return *canvas_; }
  // Clears the frame; draw on the canvas, then Present (or SaveScreenshot first).
  void BeginFrame(engine::Color background) { canvas_->BeginFrame(background); }
  // From now on frames draw only what changed (see Canvas), and only that is shown where the
  // renderer allows (see PresentPath); on renderers whose output is lost at each present and
  // cannot be shown in part, the picture is kept in a texture, copied whole to the output.
  void EnablePartialRedraw();
  // Shows the frame. With partial redraw, a frame that drew nothing is not presented, unless
  // the desktop lost the window's pixels (exposed).
  void Present();
  // How frames reach the desktop: "whole" (no partial redraw), "surface rectangles" (the
  // software renderer's window surface, only what changed), "sub-buffer" (OpenGL's back buffer
  // kept and only what changed shown) or "kept texture" (the picture in a texture, copied whole).
  std::string PresentPath() const;
  // Whether the last Present showed a frame.
  bool Presented() const { return presented_; }
  // Writes what has been drawn since BeginFrame to a PNG file; false (logged) on failure.
  bool SaveScreenshot(const std::filesystem::path& file) const;
  // --- the desktop's clipboard
  // Replaces the clipboard's text; false (logged) when the desktop refuses it.
  bool SetClipboardText(std::string_view text);

  // SDL's number for the window (SDL_GetWindowID), for tools that find it on the desktop.
  uint32_t SdlWindowId() const;
  // The name of the renderer in use ("opengl", "software", ...).
  std::string RendererName() const { return canvas_->RendererName(); }

 private:
  struct Native;
  Window(std::unique_ptr<Native> native, bool headless);

  std::unique_ptr<Native> native_;
  std::unique_ptr<Canvas> canvas_;
  bool headless_;
  bool exposed_ = false;
  bool presented_ = false;
};

}  // namespace render

// Window: the game's desktop window on SDL2 (540 × 960 by default, resizable), its events
// translated for the frame driver, and the presentation of each frame. Main thread only.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace render {

class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowEvent {
  enum class Kind { Quit, FocusLost, FocusGained, Resized };
  Kind kind;
  int width = 0;
  int height = 0;
};

struct WindowSettings {
  std::string title = "Idle Trainer";
  int width = 540;
  int height = 960;
};

class Window {
 public:
  // Throws WindowError when no window can be opened (no display, for instance).
  static std::unique_ptr<Window> Open(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Events since the last call, oldest first.
  std::vector<WindowEvent> PollEvents();
  // Sleeps until an event arrives or the time passes (used while the game has no focus).
  void WaitForEvent(int timeoutMilliseconds);
  // Shows the frame: for now the background colour.
  void Present(engine::Color background);
  // The name of the renderer in use ("opengl", "software", ...).
  std::string RendererName() const;

 private:
  struct Native;
  explicit Window(std::unique_ptr<Native> native);
  std::unique_ptr<Native> native_;
};

}  // namespace render

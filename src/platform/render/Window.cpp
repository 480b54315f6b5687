#include "platform/render/Window.h"

#include <SDL.h>

#include <span>

#include "platform/engine/Log.h"
#include "platform/render/GlxSubBuffer.h"

namespace render {

namespace {

void UnacceleratedFramebuffer() { SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE); }

}  // namespace

struct Window::Native {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // With partial redraw on OpenGL where the driver can show parts of the back buffer: the back
  // buffer, never swapped, keeps the picture, and a frame shows only the rectangles it drew.
  std::unique_ptr<GlxSubBuffer> subBuffer;
  bool videoStarted = false;

  // Releases in the reverse order of creation. The null checks and the flag let a half-built
  // Native go as well: when Open throws after the window was created, the window is destroyed and
  // video stopped with no renderer to free.
  ~Native() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Pointer positions come in window points; the canvas counts pixels (they differ on HiDPI).
  void ToPixels(float& x, float& y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    // With a window 540 points wide and an output of 1080 pixels, x = 100 becomes 200. A window
    // size of 0 would be divided by, so the position then stays as it is.
    if (ww > 0 && wh > 0) x *= static_cast<float>(pw) / ww, y *= static_cast<float>(ph) / wh;
  }
};

// The canvas takes the renderer from native_, not from the moved-from parameter; this works
// because the class declares native_ before canvas_.
Window::Window(std::unique_ptr<Native> native, bool headless)
    : native_(std::move(native)), canvas_(std::make_unique<Canvas>(native_->renderer)), headless_(headless) {}

Window::~Window() {
  canvas_.reset();  // its textures go before the renderer
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  if (settings.headless) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Without this the offscreen driver puts a GL stack behind the software renderer's
    // framebuffer: a tenth of a second of start-up and about 100 MiB for nothing.
    UnacceleratedFramebuffer();
  }
  auto native = std::make_unique<Native>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("cannot start video: ") + SDL_GetError());
  native->videoStarted = true;
  Uint32 flags = settings.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  native->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
  if (!native->window) throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
  if (!settings.headless) {
    SDL_SetWindowMinimumSize(native->window, 100, 100);
    // The software renderer draws into the window's surface; left to itself SDL backs that
    // surface with a GL renderer (a GL stack, its threads and tens of MiB for a plain copy).
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && SDL_strcasecmp(asked, "software") == 0) UnacceleratedFramebuffer();
    // The hardware renderer where there is one, the software one otherwise.
    native->renderer = SDL_CreateRenderer(native->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!native->renderer) {
    UnacceleratedFramebuffer();
    native->renderer = SDL_CreateRenderer(native->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!native->renderer) throw WindowError(std::string("cannot create a renderer: ") + SDL_GetError());
  return std::unique_ptr<Window>(new Window(std::move(native), settings.headless));
}

std::vector<WindowEvent> Window::PollEvents() {
  std::vector<WindowEvent> events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Headless, focus and input belong to the script that drives the game.
    if (headless_) continue;
    switch (event.type) {
      case SDL_QUIT: events.push_back({WindowEvent::Kind::Quit}); break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: events.push_back({WindowEvent::Kind::FocusLost}); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: events.push_back({WindowEvent::Kind::FocusGained}); break;
          case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            canvas_->Invalidate();
            events.push_back({WindowEvent::Kind::Resized, canvas_->Width(), canvas_->Height()});
            break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION: {
        WindowEvent moved{WindowEvent::Kind::PointerMoved};
        moved.x = static_cast<float>(event.motion.x), moved.y = static_cast<float>(event.motion.y);
        native_->ToPixels(moved.x, moved.y);
        events.push_back(moved);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT) break;
        WindowEvent button{event.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerPressed
                                                             : WindowEvent::Kind::PointerReleased};
        button.x = static_cast<float>(event.button.x), button.y = static_cast<float>(event.button.y);
        native_->ToPixels(button.x, button.y);
        events.push_back(button);
        break;
      }
      case SDL_MOUSEWHEEL: {
        WindowEvent wheel{WindowEvent::Kind::Wheel};
        wheel.notches = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        wheel.x = static_cast<float>(x), wheel.y = static_cast<float>(y);
        native_->ToPixels(wheel.x, wheel.y);
        if (wheel.notches != 0) events.push_back(wheel);
        break;
      }
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
          events.push_back({WindowEvent::Kind::EscapePressed});
        break;
      default: break;
    }
  }
  return events;
}

// Given a null event, SDL leaves what arrived in the queue, so the next PollEvents still sees it.
void Window::WaitForEvent(int timeoutMilliseconds) { SDL_WaitEventTimeout(nullptr, timeoutMilliseconds); }

void Window::EnablePartialRedraw() {
  std::string renderer = RendererName();
  if (renderer == "opengl" && !headless_) native_->subBuffer = GlxSubBuffer::For(native_->window);
  // Elsewhere a swap leaves the back buffer undefined: the picture is kept in a texture, copied
  // whole to the back buffer for every frame shown.
  canvas_->SetPartialRedraw(true, renderer != "software" && !native_->subBuffer);
}

std::string Window::PresentPath() const {
  if (!canvas_->PartialRedraw()) return "whole";
  if (native_->subBuffer) return "sub-buffer";
  return RendererName() == "software" ? "surface rectangles" : "kept texture";
}

void Window::Present() {
  presented_ = !canvas_->PartialRedraw() || canvas_->LastFrame().drawn || exposed_;
  if (!presented_) return;
  const FrameReport& frame = canvas_->LastFrame();
  if (native_->subBuffer) {
    SDL_RenderFlush(native_->renderer);
    RectI whole{0, 0, canvas_->Width(), canvas_->Height()};
    std::span<const RectI> rects = exposed_ || frame.whole ? std::span<const RectI>(&whole, 1) : frame.rects;
    native_->subBuffer->Show(rects, whole.height);
    exposed_ = false;
    return;
  }
  if (canvas_->PartialRedraw() && !exposed_ && !frame.whole && RendererName() == "software") {
    // The software renderer draws into the window's surface: only what changed goes to the desktop.
    SDL_RenderFlush(native_->renderer);
    std::vector<SDL_Rect> rects;
    for (const RectI& r : frame.rects) rects.push_back({r.x, r.y, r.width, r.height});
    SDL_UpdateWindowSurfaceRects(native_->window, rects.data(), static_cast<int>(rects.size()));
    return;
  }
  exposed_ = false;
  canvas_->CopyTargetToOutput();
  SDL_RenderPresent(native_->renderer);
}

uint32_t Window::SdlWindowId() const { return SDL_GetWindowID(native_->window); }

bool Window::SetClipboardText(std::string_view text) {
  // SDL needs a null-terminated string, which a string_view does not promise; hence the copy.
  if (SDL_SetClipboardText(std::string(text).c_str()) == 0) return true;
  engine::Log::Warning("the clipboard refused the text: ", SDL_GetError());
  return false;
}

bool Window::SaveScreenshot(const std::filesystem::path& file) const { return canvas_->ReadPixels().SavePng(file); }

}  // namespace render

#include "platform/render/Window.h"

#include <SDL.h>

namespace render {

struct Window::Native {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  ~Native() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(std::unique_ptr<Native> native) : native_(std::move(native)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("cannot start video: ") + SDL_GetError());
  auto native = std::make_unique<Native>();
  native->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!native->window) throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
  // The hardware renderer where there is one, the software one otherwise.
  native->renderer = SDL_CreateRenderer(native->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!native->renderer) native->renderer = SDL_CreateRenderer(native->window, -1, SDL_RENDERER_SOFTWARE);
  if (!native->renderer) throw WindowError(std::string("cannot create a renderer: ") + SDL_GetError());
  return std::unique_ptr<Window>(new Window(std::move(native)));
}

std::vector<WindowEvent> Window::PollEvents() {
  std::vector<WindowEvent> events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      events.push_back({WindowEvent::Kind::Quit});
    } else if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: events.push_back({WindowEvent::Kind::FocusLost}); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: events.push_back({WindowEvent::Kind::FocusGained}); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          events.push_back({WindowEvent::Kind::Resized, event.window.data1, event.window.data2});
          break;
        default: break;
      }
    }
  }
  return events;
}

void Window::WaitForEvent(int timeoutMilliseconds) { SDL_WaitEventTimeout(nullptr, timeoutMilliseconds); }

void Window::Present(engine::Color background) {
  auto channel = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); };
  SDL_SetRenderDrawColor(native_->renderer, channel(background.r), channel(background.g), channel(background.b), 255);
  SDL_RenderClear(native_->renderer);
  SDL_RenderPresent(native_->renderer);
}

std::string Window::RendererName() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(native_->renderer, &info) == 0 ? info.name : "unknown";
}

}  // namespace render

// Real windows on an X server of the test's own (Xvfb): with partial redraw, what reaches the
// desktop after every frame must be the frame drawn whole, for each way a renderer presents
// (OpenGL's back buffer kept and only the drawn rectangles shown, the software renderer's
// surface rectangles); a steady frame shows nothing, and a window whose pixels the desktop lost
// gets them back at the next frame. Skipped where Xvfb is not installed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/render/Atlas.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"
#include "unit/render/XvfbDisplay.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// What this thread allocates while one lives is not reported as leaked.
struct LeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
  LeaksIgnored() { __lsan_disable(); }
  ~LeaksIgnored() { __lsan_enable(); }
#endif
};

struct Presenter {
  const char* renderer;
  const char* path;
  friend void PrintTo(const Presenter& p, std::ostream* out) { *out << p.renderer << " (" << p.path << ")"; }
};

class WindowPresentTest : public ::testing::TestWithParam<Presenter> {
 protected:
  static engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.app.assetsPath = std::string(IT_TEST_FIXTURES_DIR) + "/assets";
    return settings;
  }
  void SetUp() override {
    if (!rendertest::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
    display.emplace("DISPLAY", server.Name().c_str());
    // Other tests leave the offscreen driver asked for.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, GetParam().renderer, SDL_HINT_OVERRIDE);
    window = render::Window::Open({.width = kWidth, .height = kHeight});
    window->EnablePartialRedraw();
    for (int i = 0; i < 10; ++i) window->PollEvents(), SDL_Delay(5);  // mapped and exposed
  }
  void TearDown() override {
    window.reset();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

  // A scene where several things change from frame to frame: a sprite sliding, a translucent
  // fan turning, a bar growing, a patch and dots in the corners that come and go, on still ones.
  void Draw(int step) {
    render::Canvas& canvas = window->GetCanvas();
    window->BeginFrame({0.1f, 0.12f, 0.2f, 1});
    canvas.BeginRecording();
    canvas.FillRect({10, 10, 220, 60}, {0.3f, 0.5f, 0.2f, 1});
    render::TextureView marker = canvas.SpriteTexture(*render::Atlas::Find("TestAtlas")->FindSprite("Marker"), 80, 40,
                                                      render::RasterMatch::Exact);
    canvas.DrawTexture(marker, {0, 0, 80, 40}, {5.0f + 9 * step, 100, 80, 40}, {1, 1, 1, 1});
    float angle = 0.3f * static_cast<float>(step);
    render::Vertex centre{.x = 120, .y = 220, .r = 250, .g = 200, .b = 40, .a = 160};
    render::Vertex tips[3];
    for (int i = 0; i < 3; ++i) {
      float a = angle + 2.1f * static_cast<float>(i);
      tips[i] = {.x = 120 + 70 * std::cos(a), .y = 220 + 70 * std::sin(a), .r = 40, .g = 90, .b = 250, .a = 200};
    }
    render::Vertex fan[] = {centre, tips[0], tips[1], tips[2]};
    int corners[] = {0, 1, 2, 0, 2, 3};
    canvas.DrawTriangles({}, fan, corners);
    canvas.FillRect({20, 300, 10.0f + 6 * step, 16}, {0.9f, 0.4f, 0.3f, 1});
    if (step % 3 == 1) canvas.FillRect({150, 320, 60, 40}, {1, 1, 1, 0.5f});
    // Dots far apart: the frame's rectangles reach the desktop one by one, not as one.
    if (step % 4 == 2) canvas.FillRect({1, 1, 6, 6}, {1, 1, 0, 1}), canvas.FillRect({232, 392, 6, 6}, {0, 1, 1, 1});
    canvas.EndRecording();
    window->Present();
  }

  // The window's pixels as the X server has them, against the last frame drawn whole: the
  // largest difference of one colour channel.
  int DifferenceFromWhole() {
    std::optional<render::PixelImage> shown = rendertest::XvfbDisplay::WindowPixels(window->SdlWindowId());
    if (!shown || shown->Width() != kWidth || shown->Height() != kHeight) return 256;
    render::Canvas& canvas = window->GetCanvas();
    canvas.RedrawLast();
    render::PixelImage whole = canvas.ReadPixels();
    int difference = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        for (int shift = 0; shift < 24; shift += 8)
          difference = std::max(difference, std::abs(static_cast<int>(shown->Pixel(x, y) >> shift & 0xFF) -
                                                     static_cast<int>(whole.Pixel(x, y) >> shift & 0xFF)));
    return difference;
  }

  static constexpr int kWidth = 240, kHeight = 400;
  // The system's GL driver and desktop libraries keep a few small blocks for the process's life
  // (the canvas's own are checked by the headless tests).
  LeaksIgnored leaksIgnored;
  rendertest::XvfbDisplay server;
  std::optional<testsupport::ScopedEnv> display;
  testsupport::EngineHarness harness{Settings()};
  std::unique_ptr<render::Window> window;
};

TEST_P(WindowPresentTest, TheDesktopShowsEveryFrameAsItsWholeRedraw) {
  ASSERT_EQ(window->PresentPath(), GetParam().path);
  for (int step = 0; step < 24; ++step) {
    Draw(step);
    ASSERT_TRUE(window->Presented()) << "frame " << step;
    ASSERT_LE(DifferenceFromWhole(), 1) << "frame " << step;
  }
}

TEST_P(WindowPresentTest, ASteadyFrameShowsNothingAndLostPixelsComeBack) {
  Draw(4);
  Draw(5);
  Draw(5);
  EXPECT_FALSE(window->Presented());
  // The desktop loses the window's pixels (another window over it, say) and says so.
  rendertest::XvfbDisplay::SpoilWindow(window->SdlWindowId());
  window->PollEvents();
  Draw(5);
  EXPECT_TRUE(window->Presented());
  EXPECT_LE(DifferenceFromWhole(), 1);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowPresentTest,
                         ::testing::Values(Presenter{"opengl", "sub-buffer"},
                                           Presenter{"software", "surface rectangles"}),
                         [](const auto& info) { return std::string(info.param.renderer); });

}  // namespace

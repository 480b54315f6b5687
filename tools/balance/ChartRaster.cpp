#include "ChartRaster.h"

#include <array>
#include <cmath>

#include "platform/gui/SvgRecolor.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Window.h"

namespace {

// The face the SVG names first, so both pictures set their text alike.
const char* FontOf(const ChartTextStyle& style) { return style.bold ? "DejaVu Sans:bold" : "DejaVu Sans"; }

engine::Color ColorOf(const std::string& text) {
  auto parsed = gui::SvgRecolor::ParseColor(text);
  return parsed ? parsed->color : engine::Color{0, 0, 0, 1};
}

// Where the text's image starts along its line: the anchor moves it back by part of its length.
float LeadOf(const ChartText& text, int length) {
  switch (text.style.anchor) {
    case ChartAnchor::Start: return 0;
    case ChartAnchor::Middle: return static_cast<float>(length) / 2;
    case ChartAnchor::End: return static_cast<float>(length);
  }
  return 0;
}

void DrawLevel(render::Canvas& canvas, const ChartText& text, const render::TextureView& view, float lead,
               float ascent) {
  render::RectF target{static_cast<float>(text.at.x) - lead, static_cast<float>(text.at.y) - ascent,
                       static_cast<float>(view.width), static_cast<float>(view.height)};
  canvas.DrawTexture(view, {0, 0, static_cast<float>(view.width), static_cast<float>(view.height)}, target,
                     ColorOf(text.style.color));
}

// Turned a quarter left about the text's point: along the line is up the picture. Four triangles
// about the centre, not two: two that span an upright rectangle are drawn as a plain copy of
// the texture by the renderer, which loses the turn.
void DrawVertical(render::Canvas& canvas, const ChartText& text, const render::TextureView& view, float lead,
                  float ascent) {
  // The tint baked into a copy, as the vertices stay white; untinted if no copy can be made.
  render::TextureView tinted = canvas.TintedTexture(view, ColorOf(text.style.color));
  std::array<render::Vertex, 5> corners;
  for (int i = 0; i < 5; ++i) {
    float u = i == 4 ? 0.5f : static_cast<float>(i % 2), v = i == 4 ? 0.5f : static_cast<float>(i / 2);
    float along = u * static_cast<float>(view.width) - lead, across = v * static_cast<float>(view.height) - ascent;
    corners[i] = {
        .x = static_cast<float>(text.at.x) + across, .y = static_cast<float>(text.at.y) - along, .u = u, .v = v};
  }
  const std::array<int, 12> indices{0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};
  canvas.DrawTriangles(tinted ? tinted : view, corners, indices);
}

void DrawText(render::Canvas& canvas, const ChartText& text) {
  int size = static_cast<int>(std::lround(text.style.size));
  render::TextureView view = canvas.TextTexture(text.text, FontOf(text.style), size);
  if (!view) return;
  float ascent = static_cast<float>(render::FontLibrary::Shared().Metrics(FontOf(text.style), size).ascent);
  float lead = LeadOf(text, view.width);
  if (text.style.vertical)
    DrawVertical(canvas, text, view, lead, ascent);
  else
    DrawLevel(canvas, text, view, lead, ascent);
}

}  // namespace

bool ChartRaster::SavePng(const SvgChart& chart, const std::filesystem::path& svgFile,
                          const std::filesystem::path& pngFile, std::string& error) {
  std::unique_ptr<render::Window> window;
  try {
    window = render::Window::Open(
        {.title = "pacing plot", .width = chart.Width(), .height = chart.Height(), .headless = true});
  } catch (const render::WindowError& failure) {
    error = failure.what();
    return false;
  }
  render::Canvas& canvas = window->GetCanvas();
  canvas.BeginFrame({1, 1, 1, 1});
  std::string shapes = std::filesystem::absolute(svgFile).string();
  render::TextureView picture = canvas.ImageTexture(shapes, chart.Width(), chart.Height(), render::RasterMatch::Exact);
  if (!picture) {
    error = "cannot rasterise " + shapes;
    return false;
  }
  float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
  canvas.DrawTexture(picture, {0, 0, w, h}, {0, 0, w, h}, {1, 1, 1, 1});
  for (const ChartText& text : chart.Texts()) DrawText(canvas, text);
  if (!window->SaveScreenshot(pngFile)) {
    error = "cannot write " + pngFile.string();
    return false;
  }
  return true;
}

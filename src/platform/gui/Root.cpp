/*
 * Keeps a registry of enabled roots and draws the UI below them on one canvas. Roots enter the
 * registry in OnEnable and leave it in OnDisable or the destructor. DrawFrame clears the window
 * and calls DrawAll, which hands the active roots to DrawRoots; that sets their output size,
 * builds the draw list, paints its layers in order and finishes with the letterbox bars.
 */
#include "platform/gui/Root.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/Widget.h"
#include "platform/render/Canvas.h"
#include "platform/render/Window.h"

namespace gui {

namespace {

// Holds plain pointers, so a root must be unlisted before it is gone; the destructor sees to that.
std::vector<Root*>& Registry() {
  static std::vector<Root*> roots;
  return roots;
}

void Unlist(Root* root) { std::erase(Registry(), root); }

render::RectI Whole(const render::RectF& r) {
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.Right())), y1 = static_cast<int>(std::ceil(r.Bottom()));
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Culled(const Widget& widget, const DrawList::Item& item, const render::RectF& clip) {
  Rect r = widget.localRect();
  // All four corners are mapped because under a rotation any of them can be the outermost one.
  engine::Vec2 a = item.toPixels.Apply({r.xMin, r.yMin}), b = item.toPixels.Apply({r.xMax, r.yMax});
  engine::Vec2 c = item.toPixels.Apply({r.xMin, r.yMax}), d = item.toPixels.Apply({r.xMax, r.yMin});
  render::RectF bounds{std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), 0, 0};
  bounds.width = std::max({a.x, b.x, c.x, d.x}) - bounds.x;
  bounds.height = std::max({a.y, b.y, c.y, d.y}) - bounds.y;
  // Labels may print beyond their rectangle; only widgets with an area are culled.
  return bounds.width > 0 && bounds.height > 0 && !bounds.Overlaps(clip);
}

void DrawLetterbox(render::Canvas& canvas, const render::RectF& screen) {
  constexpr engine::Color kBars{0, 0, 0, 1};
  auto w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
  // With a canvas 1000 wide and a screen from 200 to 800, the bars cover 0 to 200 and 800 to 1000.
  if (screen.x > 0)
    canvas.FillRect({0, 0, screen.x, h}, kBars), canvas.FillRect({screen.Right(), 0, w - screen.Right(), h}, kBars);
  if (screen.y > 0)
    canvas.FillRect({0, 0, w, screen.y}, kBars), canvas.FillRect({0, screen.Bottom(), w, h - screen.Bottom()}, kBars);
}

}  // namespace

Root::~Root() { Unlist(this); }

void Root::OnEnable() {
  // Checked first so that a root is listed once. A root disabled and enabled again moves to the
  // end of the order.
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Root::OnDisable() { Unlist(this); }

Viewport Root::viewport() const {
  int screenWidth = engine::Screen::width(), screenHeight = engine::Screen::height();
  int outputWidth = outputWidth_ > 0 ? outputWidth_ : screenWidth;
  int outputHeight = outputHeight_ > 0 ? outputHeight_ : screenHeight;
  return Viewport(outputWidth, outputHeight, screenWidth, screenHeight, referenceWidth_, referenceHeight_);
}

void Root::VisitFields(engine::FieldVisitor& v) {
  v.Field("referenceWidth", referenceWidth_);
  v.Field("referenceHeight", referenceHeight_);
}

std::vector<Root*> Root::ActiveRoots() {
  std::vector<Root*> roots;
  for (Root* root : Registry())
    if (root->isActiveAndEnabled()) roots.push_back(root);
  return roots;
}

Root* Root::Of(const engine::GameObject& object) {
  // The nearest root wins, and a disabled one is found too, so callers that need an active root
  // check that themselves.
  for (const engine::GameObject* o = &object; o; o = o->Parent())
    if (Root* root = o->GetComponent<Root>()) return root;
  return nullptr;
}

void Root::DrawAll(render::Canvas& canvas) {
  // Recorded even with no root: with partial redraw on, the frame's clear is part of it.
  canvas.BeginRecording();
  std::vector<Root*> roots = ActiveRoots();
  if (!roots.empty()) DrawRoots(canvas, roots);
  canvas.EndRecording();
}

void Root::DrawRoots(render::Canvas& canvas, const std::vector<Root*>& roots) {
  // Must come before the viewports are used: viewport() works from this size, and the letterbox
  // below depends on it.
  for (Root* root : roots) root->SetOutputSize(canvas.Width(), canvas.Height());

  static DrawList list;  // kept between frames for its memory
  // The static list is refilled here on each call, so an OnDraw must not start another DrawAll
  // while the loops below walk it.
  list.Build(false);
  for (const DrawList::Layer* layer : list.Layers()) {
    if (!layer->visible || layer->items.empty() || layer->clip.IsEmpty()) continue;
    canvas.SetClip(Whole(layer->clip));
    for (const DrawList::Item& item : layer->items) {
      if (item.alpha <= 0.002f || Culled(*item.widget, item, layer->clip)) continue;
      engine::Color color = item.widget->color();
      color.a = item.alpha;
      item.widget->OnDraw(DrawContext{canvas, item.toPixels, color, layer->clip});
    }
  }
  // Without the reset, the last layer's clip would still cut the bars. They are painted last to
  // cover whatever reached past the screen's edges.
  canvas.ResetClip();
  DrawLetterbox(canvas, roots.front()->viewport().ScreenRect());
}

void Root::DrawFrame(render::Window& window, engine::Color background) {
  window.BeginFrame(background);
  DrawAll(window.GetCanvas());
}

// Leaves out the alpha, clip and bounds tests of DrawRoots, so widgets that are skipped there can
// appear here. It builds its own list and leaves the shared one alone.
std::vector<Widget*> Root::DrawOrder() {
  DrawList list;
  list.Build(false);
  std::vector<Widget*> order;
  for (const DrawList::Layer* layer : list.Layers())
    if (layer->visible)
      for (const DrawList::Item& item : layer->items) order.push_back(item.widget);
  return order;
}

}  // namespace gui

// Root: the top of a UI tree. It maps its reference layout (1080 × 1920 units, origin at the
// centre, y up) onto the device screen shown in the output, and is where drawing and click
// routing start: everything active below an enabled root is drawn and can be clicked. The
// panels of all roots are drawn in one sorting order. The root's own transform is not applied.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/gui/Viewport.h"

namespace render {
class Canvas;
class Window;
}  // namespace render

namespace gui {

class Widget;

class Root : public engine::Component {
 public:
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;

  ~Root() override;

  int referenceWidth() const { return referenceWidth_; }
  void SetReferenceWidth(int width) { referenceWidth_ = width; }
  int referenceHeight() const { return referenceHeight_; }
  void SetReferenceHeight(int height) { referenceHeight_ = height; }

  // The output the root is shown on, in pixels: the canvas it was last drawn on, or (before
  // any drawing, or headless) the device screen's size.
  void SetOutputSize(int width, int height) { outputWidth_ = width, outputHeight_ = height; }
  Viewport viewport() const;

  void VisitFields(engine::FieldVisitor& visitor) override;

  // --- all roots
  // Enabled roots on active objects, in the order they were enabled.
  static std::vector<Root*> ActiveRoots();
  // The root above an object (or on it); null when it is not under one.
  static Root* Of(const engine::GameObject& object);
  // Draws every active root on the canvas, letterboxed, in draw order, as one recording of
  // the canvas (with partial redraw on, only what changed since the last call is drawn).
  static void DrawAll(render::Canvas& canvas);
  // A whole frame on the window (clear, then DrawAll), ready to present or save.
  static void DrawFrame(render::Window& window, engine::Color background);
  // The widgets DrawAll draws, back to front (for checks and tools).
  static std::vector<Widget*> DrawOrder();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void DrawRoots(render::Canvas& canvas, const std::vector<Root*>& roots);

  int referenceWidth_ = kReferenceWidth;
  int referenceHeight_ = kReferenceHeight;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
};

}  // namespace gui

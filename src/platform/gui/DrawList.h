// DrawList: one frame's order of everything the roots show, rebuilt by walking the active
// objects under each root: layers (a panel and the widgets whose nearest panel it is) sorted by
// sorting order, then depth, then the order they were met in; widgets by depth, then order met.
// A particle widget is a layer of its own, with its renderer's sorting order and the depth of
// the panel it sits in, met right after that panel: at an equal order it draws with its panel.
// The same walk gives every enabled collider its place in that order, so that a click goes to
// what is drawn in front. Pointers in it are valid until the scene changes; rebuild each use.
#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/gui/Geometry.h"
#include "platform/render/Rect.h"

namespace engine {
class GameObject;
}

namespace gui {

class BoxCollider;
class Panel;
class ParticleWidget;
class Root;
class Widget;

class DrawList {
 public:
  struct Item {
    Widget* widget = nullptr;
    Affine2D toPixels;
    float alpha = 1;  // the widget's, its parents' and its panels' together
    int depth = 0;
    int order = 0;
  };
  struct Layer {
    Panel* panel = nullptr;  // null: the widgets of a root that have no panel
    int sortingOrder = 0;
    int depth = 0;
    int order = 0;
    bool visible = true;     // a disabled panel draws nothing
    bool particles = false;  // the one item is a particle widget
    render::RectF clip;      // pixels
    std::vector<Item> items;
  };
  struct Hit {
    BoxCollider* collider = nullptr;
    Affine2D toPixels;
    render::RectF clip;
    int layer = 0;  // index into Layers() once sorted
    int depth = 0;
    int order = 0;
  };

  // Walks every active root; colliders only when asked (drawing does not need them).
  void Build(bool withColliders);
  // Back to front.
  const std::vector<Layer*>& Layers() const { return sorted_; }
  const std::vector<Hit>& Hits() const { return hits_; }
  // The front-most collider whose box (and clip) holds the pixel; null when none does.
  BoxCollider* HitTest(engine::Vec2 pixel) const;

 private:
  struct Context {
    int layer = 0;
    float alpha = 1;
    render::RectF clip;
  };
  struct Found {
    int layer = -1;
    int depth = 0;
  };
  Found Walk(const engine::GameObject& object, const Affine2D& toPixels, Context context, bool isRoot);
  int AddLayer(Panel* panel, const render::RectF& clip);
  void AddParticleLayer(ParticleWidget& widget, const Affine2D& toPixels, const Context& context, int order);

  std::vector<Layer> layers_;  // kept across builds so their item lists keep their memory
  size_t used_ = 0;
  std::vector<Layer*> sorted_;
  std::vector<Hit> hits_;
  std::vector<int> rank_;  // a layer's place in the sorted order, by its index
  bool withColliders_ = false;
  int order_ = 0;
  // The root being walked: its object, its screen in pixels and its units to pixels.
  const engine::GameObject* rootObject_ = nullptr;
  render::RectF screen_;
  Affine2D rootToPixels_;
};

}  // namespace gui

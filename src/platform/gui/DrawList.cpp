/*
 * Build turns the active objects below the roots into layers of items, sorts both, then rewrites
 * each hit's layer from an index into layers_ to a place in the sorted order. Walk carries layer,
 * alpha and clip downwards by value and brings back the depth that a collider without a widget
 * needs. Layers are named by index during the walk, because layers_ may still grow and move. One
 * counter, order_, numbers layers, widgets and objects alike, so ties fall back to walk order.
 * HitTest reads what the last Build(true) left.
 */
#include "platform/gui/DrawList.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/Panel.h"
#include "platform/gui/ParticleWidget.h"
#include "platform/gui/Root.h"
#include "platform/gui/Widget.h"

namespace gui {

namespace {

// The axis-aligned pixel rectangle around a local rectangle.
render::RectF Bounds(const Affine2D& m, const Rect& r) {
  // All four corners are needed because a rotation can make any of them the extreme: a unit square
  // turned by 45 degrees needs a box about 1.41 wide.
  engine::Vec2 corners[4] = {m.Apply({r.xMin, r.yMin}), m.Apply({r.xMax, r.yMin}), m.Apply({r.xMax, r.yMax}),
                             m.Apply({r.xMin, r.yMax})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const auto& p : corners)
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void DrawList::Build(bool withColliders) {
  // Layers from used_ on are empty already, since a layer gets items only after AddLayer has
  // counted it.
  for (size_t i = 0; i < used_; ++i) layers_[i].items.clear();
  used_ = 0;
  sorted_.clear();
  hits_.clear();
  withColliders_ = withColliders;
  order_ = 0;
  for (Root* root : Root::ActiveRoots()) {
    Viewport viewport = root->viewport();
    rootObject_ = root->gameObject();
    screen_ = viewport.ScreenRect();
    rootToPixels_ = viewport.UnitsToPixels();
    Context context{AddLayer(nullptr, viewport.ScreenRect()), 1, viewport.ScreenRect()};
    Walk(*root->gameObject(), viewport.UnitsToPixels(), context, true);
  }

  for (size_t i = 0; i < used_; ++i) {
    // order is unique, so the unstable sort still has just one possible result.
    std::sort(layers_[i].items.begin(), layers_[i].items.end(),
              [](const Item& a, const Item& b) { return std::tie(a.depth, a.order) < std::tie(b.depth, b.order); });
    // Pointers into layers_ are taken only now that the walk is over and it has stopped growing.
    sorted_.push_back(&layers_[i]);
  }
  std::sort(sorted_.begin(), sorted_.end(), [](const Layer* a, const Layer* b) {
    return std::tie(a->sortingOrder, a->depth, a->order) < std::tie(b->sortingOrder, b->depth, b->order);
  });
  // Hits name layers by their place in the drawing order.
  rank_.resize(used_);
  // The pointer difference is the layer's index: if layer 2 sorts first, rank_[2] becomes 0 and
  // its hits end up with layer 0.
  for (size_t i = 0; i < sorted_.size(); ++i)
    rank_[static_cast<size_t>(sorted_[i] - layers_.data())] = static_cast<int>(i);
  for (Hit& hit : hits_) hit.layer = rank_[static_cast<size_t>(hit.layer)];
}

int DrawList::AddLayer(Panel* panel, const render::RectF& clip) {
  if (used_ == layers_.size()) layers_.emplace_back();
  Layer& layer = layers_[used_];
  layer.panel = panel;
  layer.sortingOrder = panel ? panel->sortingOrder() : 0;
  layer.depth = panel ? panel->depth() : 0;
  layer.order = order_++;
  layer.visible = !panel || panel->enabled();
  layer.particles = false;
  layer.clip = clip;
  return static_cast<int>(used_++);
}

// Returns the lowest widget depth met in the layer in force here. When this object opens a panel
// that layer is new, so the caller sees an index unlike its own and ignores the result.
DrawList::Found DrawList::Walk(const engine::GameObject& object, const Affine2D& toPixels, Context context,
                               bool isRoot) {
  // A root further down is walked on its own, with its own viewport.
  if (!isRoot && object.GetComponent<Root>()) return {};
  Affine2D m = isRoot ? toPixels : toPixels * Affine2D::Local(object);

  if (Panel* panel = object.GetComponent<Panel>()) {
    render::RectF clip = context.clip;
    // Intersecting with the inherited clip lets a nested panel narrow the visible area but not
    // widen it.
    if (panel->clipping() == Clipping::Clip) clip = clip.Intersect(Bounds(m, panel->finalClipRegion()));
    context = {AddLayer(panel, clip), context.alpha * panel->alpha(), clip};
  }

  Found found;
  Widget* widget = object.GetComponent<Widget>();
  int widgetOrder = 0;
  // A disabled widget adds neither an item nor its alpha, yet its children are still walked.
  if (widget && widget->enabled()) {
    context.alpha *= widget->alpha();
    widgetOrder = order_++;
    if (auto* particles = dynamic_cast<ParticleWidget*>(widget)) {
      AddParticleLayer(*particles, m, context, widgetOrder);
    } else {
      layers_[static_cast<size_t>(context.layer)].items.push_back(
          {widget, m, context.alpha, widget->depth(), widgetOrder});
      found = {context.layer, widget->depth()};
    }
  }
  // Taken before the children get theirs, so at equal depth a widgetless collider here loses to a
  // child's.
  int ownOrder = order_++;

  for (int i = 0; i < object.ChildCount(); ++i) {
    const engine::GameObject* child = object.Child(i);
    if (!child->activeSelf() || child->IsPendingDestroy()) continue;
    Found below = Walk(*child, m, context, false);
    // A collider without a widget of its own sits at the lowest widget below it.
    if (below.layer == context.layer && (found.layer < 0 || below.depth < found.depth)) found = below;
  }

  if (withColliders_) {
    BoxCollider* collider = object.GetComponent<BoxCollider>();
    if (collider && collider->enabled()) {
      bool ownWidget = widget && widget->enabled();
      // With widgets at depths 3 and 5 below it, a widgetless collider gets 3; with none in this
      // layer it gets INT_MIN and goes to the back of the layer.
      int depth = ownWidget ? widget->depth() : found.layer == context.layer ? found.depth : INT_MIN;
      hits_.push_back({collider, m, context.clip, context.layer, depth, ownWidget ? widgetOrder : ownOrder});
    }
  }
  return found.layer == context.layer ? found : Found{};
}

void DrawList::AddParticleLayer(ParticleWidget& widget, const Affine2D& toPixels, const Context& context, int order) {
  const engine::ParticleSystem* system = widget.system();
  MaterialLook look = MaterialLook::Of(system ? system->renderer().sharedMaterial().get() : nullptr);
  // Particles are cut by panels only when their material asks to be.
  render::RectF clip = screen_;
  if (look.clipped && look.area) {
    // The area is in world units; the root draws its children's space, its own transform left out.
    engine::Vec3 a = rootObject_->InverseTransformPoint({look.area->x, look.area->y, 0});
    engine::Vec3 b = rootObject_->InverseTransformPoint({look.area->z, look.area->w, 0});
    clip = screen_.Intersect(
        Bounds(rootToPixels_, {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}));
  } else if (look.clipped) {
    clip = context.clip;
  }
  const Layer& owner = layers_[static_cast<size_t>(context.layer)];
  // Copied out because AddLayer may reallocate layers_ and leave owner dangling.
  int ownerDepth = owner.depth;
  bool ownerVisible = owner.visible;
  int index = AddLayer(nullptr, clip);  // may move the layers
  Layer& layer = layers_[static_cast<size_t>(index)];
  layer.sortingOrder = system ? system->renderer().sortingOrder() : 0;
  layer.depth = ownerDepth;
  layer.visible = ownerVisible;
  layer.particles = true;
  layer.items.push_back({&widget, toPixels, context.alpha, widget.depth(), order});
}

BoxCollider* DrawList::HitTest(engine::Vec2 pixel) const {
  const Hit* best = nullptr;
  for (const Hit& hit : hits_) {
    if (!hit.clip.Contains(pixel.x, pixel.y)) continue;
    // A transform without an inverse, such as one scaled to zero, covers no area and cannot be
    // hit.
    auto inverse = hit.toPixels.Inverse();
    if (!inverse || !hit.collider->localBox().Contains(inverse->Apply(pixel))) continue;
    if (!best || std::tie(hit.layer, hit.depth, hit.order) > std::tie(best->layer, best->depth, best->order))
      best = &hit;
  }
  return best ? best->collider : nullptr;
}

}  // namespace gui

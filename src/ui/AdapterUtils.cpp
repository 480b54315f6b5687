/*
 * Measures how the screen's shape differs from the reference layout and stretches scroll lists on
 * taller screens. Both AdaptScrollView overloads leave early unless NeedsAdapting holds, let
 * GrowClip enlarge the clip and the drag area, and then shift the clip offset by half the added
 * height.
 */
#include "ui/AdapterUtils.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/DragArea.h"
#include "platform/gui/Panel.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Widget.h"

namespace AdapterUtils {
namespace {

constexpr float kOriginWidth = 1080;
constexpr float kOriginHeight = 1920;

// A scale of 1 means there is nothing to add, and a relatively wider screen would give a negative
// extra height, so both are left alone.
bool NeedsAdapting() { return GetRevertScaleValue() != 1 && !IsAdaptToWidth(); }

// Grows the view's clip by `addHeight` around its centre and gives the drag area that height.
// Returns the view's panel; null when it has none.
gui::Panel* GrowClip(gui::ScrollView& view, gui::DragArea& dragArea, float addHeight) {
  gui::Panel* panel = gui::Panel::Find(*view.gameObject());
  // Leaves before the drag area is touched, so a view without a panel stays wholly unchanged.
  if (!panel) return nullptr;
  gui::Rect clip = panel->baseClipRegion();
  float height = clip.Height() + addHeight;
  panel->SetBaseClipRegion(clip.Center(), {clip.Width(), height});
  if (auto* widget = dragArea.gameObject()->GetComponent<gui::Widget>()) widget->SetHeight(static_cast<int>(height));
  return panel;
}

}  // namespace

bool IsAdaptToWidth() {
  return static_cast<float>(engine::Screen::width()) / engine::Screen::height() > kOriginWidth / kOriginHeight;
}

float GetRevertScaleValue() {
  return (kOriginHeight / kOriginWidth) / (static_cast<float>(engine::Screen::height()) / engine::Screen::width());
}

// On a 1080 × 2400 screen the scale is 0.8, so the result is (1.25 - 1) * 1920 = 480. On a
// relatively wider screen it is negative, so callers must check the shape or clamp it.
float GetAddHight() { return (1 / GetRevertScaleValue() - 1) * kOriginHeight; }

void AdaptScrollView(gui::ScrollView& view, gui::DragArea& dragArea, bool isNeedRestOffset) {
  if (!NeedsAdapting()) return;
  float h = GetAddHight();
  gui::Panel* panel = GrowClip(view, dragArea, h);
  if (!panel) return;
  engine::Vec2 offset = panel->clipOffset();
  if (isNeedRestOffset) {
    engine::GameObject* drag = dragArea.gameObject();
    engine::Vec3 at = drag->localPosition();
    // The drag area moves down by the same half height as the clip offset, which keeps the two
    // together; its z is reset to 0.
    drag->SetLocalPosition({at.x, at.y - h / 2, 0});
    panel->SetClipOffset({offset.x, offset.y - h / 2});
  } else {
    panel->SetClipOffset({offset.x, offset.y - h / 2});
    // The world x is intended: the shop's list sits at the root's centre line.
    view.gameObject()->SetLocalPosition({view.gameObject()->position().x, -(offset.y - h / 2), 0});
  }
}

void AdaptScrollView(gui::ScrollView& view, gui::Widget& background, gui::DragArea& dragArea) {
  if (!NeedsAdapting()) return;
  float h = GetAddHight();
  gui::Panel* panel = GrowClip(view, dragArea, h);
  if (!panel) return;
  engine::Vec2 offset = panel->clipOffset();
  panel->SetClipOffset({offset.x, offset.y - h / 2});
  engine::GameObject* object = view.gameObject();
  // The y position is the negative of the new clip offset, so the two cancel out. Unlike the other
  // overload, this one keeps the local x.
  object->SetLocalPosition({object->localPosition().x, -(offset.y - h / 2), 0});
  background.SetHeight(static_cast<int>(background.height() + h));
}

}  // namespace AdapterUtils

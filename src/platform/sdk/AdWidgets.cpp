/*
 * Attaches the panel, drawing and label components that the simulated ads are built from, and sets
 * them up in one call. AddArt and AddText return the new component, so the caller can go on to set
 * a palette, pivot or effect.
 */
#include "platform/sdk/AdWidgets.h"

#include "platform/gui/Label.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"

namespace sdk::AdWidgets {

void AddPanel(engine::GameObject& object, int sortingOrder) {
  auto* panel = object.AddComponent<gui::Panel>();
  panel->SetSortingOrder(sortingOrder);
  panel->SetDepth(sortingOrder);
}

AdArtwork* AddArt(engine::GameObject& object, AdArtwork::Style style, int width, int height, int depth,
                  engine::Color color) {
  auto* art = object.AddComponent<AdArtwork>();
  art->SetStyle(style);
  art->SetDimensions(width, height);
  art->SetDepth(depth);
  art->SetColor(color);
  return art;
}

gui::Label* AddText(engine::GameObject& object, int width, int height, int fontSize, engine::Color color, int depth) {
  auto* label = object.AddComponent<gui::Label>();
  label->SetDimensions(width, height);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetDepth(depth);
  label->SetMaxLineCount(1);
  return label;
}

// The search for a root starts at the parent, not at `ad` itself, so an ad without a parent gets
// the reference size too.
engine::Vec2 VisibleSize(const engine::GameObject& ad) {
  if (gui::Root* root = ad.Parent() ? gui::Root::Of(*ad.Parent()) : nullptr) return root->viewport().VisibleSize();
  return {1080, 1920};
}

}  // namespace sdk::AdWidgets

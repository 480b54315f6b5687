// AdWidgets: the building blocks the simulated network's banner and full-screen ads share: their
// panel, their drawn parts and single-line texts, and the screen area they lay themselves out on.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/sdk/AdArtwork.h"

namespace gui {
class Label;
}

namespace sdk::AdWidgets {

// The ad's own panel on `object`, drawn in `sortingOrder` (its depth too).
void AddPanel(engine::GameObject& object, int sortingOrder);
// A drawing of `style` on `object`, sized, at `depth` and tinted `color`.
AdArtwork* AddArt(engine::GameObject& object, AdArtwork::Style style, int width, int height, int depth,
                  engine::Color color = {1, 1, 1, 1});
// A one-line label on `object`, sized, at `depth`, in `fontSize` and `color`.
gui::Label* AddText(engine::GameObject& object, int width, int height, int fontSize, engine::Color color, int depth);
// The visible area of the UI root above `ad`; the reference 1080 × 1920 when it has none.
engine::Vec2 VisibleSize(const engine::GameObject& ad);

}  // namespace sdk::AdWidgets

// The toolkit's components by the type names window templates use: Root, Panel, Widget,
// Sprite, Label, Image, BoxCollider, Button, ClickListener. The game calls this once at start
// (and tests before they read templates); calling it again is harmless.
#pragma once

namespace gui {

void RegisterGuiComponents();

}  // namespace gui

// The toolkit's components by the type names window templates use: Root, Panel, Widget,
// Sprite, Label, Image, BoxCollider, Button, ClickListener; the tweens (AlphaTween, ScaleTween,
// PositionTween, RotationTween, ColorTween), TweenGroup, Typewriter; Toggle, PopupList, Grid,
// Table, ScrollView, DragArea, Stretch. The game calls this once at start
// (and tests before they read templates); calling it again is harmless.
// Also Localize, ParticleWidget, and the engine's ParticleSystem that it draws.
#pragma once

namespace gui {

void RegisterGuiComponents();

}  // namespace gui

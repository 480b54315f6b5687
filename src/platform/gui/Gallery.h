// Gallery: the toolkit's showcase scene, one of each widget on a screen a person can look at
// (`idle-trainer --gallery`) and a script can click (`--gallery --script FILE`): sprites
// (simple, sliced, filled), labels (alignment, overflow, effects, markup, Japanese), an image,
// buttons with their looks, a click listener, a clipped list, and a window whose background
// blocks the clicks below it. Its art is the atlas "Gallery" (assets/Atlas/Gallery/).
//
// The tree: "UIRoot" (Root) / "Gallery" (the window) / its widgets, by the names below; the
// popup window "GalleryPopup" opens beside "Gallery" under the same root.
#pragma once

namespace engine {
class Engine;
}

namespace gui::Gallery {

inline constexpr const char* kSceneName = "Gallery";
inline constexpr const char* kWindowName = "Gallery";
inline constexpr const char* kPopupName = "GalleryPopup";

// Creates the scene's objects in the current engine (the toolkit's components need no registry).
void Build();
// Registers the scene under kSceneName.
void Register(engine::Engine& engine);

}  // namespace gui::Gallery

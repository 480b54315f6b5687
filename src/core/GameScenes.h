// The game's scenes and its component classes, registered with an engine before the first
// scene loads. The first scene holds the UI ("UI Root": the toolkit's root, the window manager
// with its layer roots, the language controller, the background; from a template) and one
// object, "GameController", with the entry component.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace GameScenes {

inline constexpr const char* kFirstScene = "Main";
inline constexpr const char* kUIRootTemplate = "Scenes/UIRoot";

// Component classes by name, for templates; harmless to call more than once.
void RegisterComponents();
// The UI of the start scene, from its template (a bare root and window manager without it).
engine::GameObject* CreateUIRoot();
// The scenes of the game, by name.
void RegisterScenes(engine::Engine& engine);

}  // namespace GameScenes

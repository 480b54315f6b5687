// The game's scenes and its component classes, registered with an engine before the first
// scene loads. The first scene holds one object, "GameController", with the entry component.
#pragma once

namespace engine {
class Engine;
}

namespace GameScenes {

inline constexpr const char* kFirstScene = "Main";

// Component classes by name, for templates; harmless to call more than once.
void RegisterComponents();
// The scenes of the game, by name.
void RegisterScenes(engine::Engine& engine);

}  // namespace GameScenes

// GameController: the entry component of the first scene. The first one to wake creates the
// process-wide objects under the "GameController" container, in the start-up's order: the
// main-thread dispatcher, the GameManager (whose creation runs the game's first steps at once),
// the attribution start with the advertising-id query, and the sound manager. Any later one
// (the scene loaded again) removes its own object and does nothing else. Main thread.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class GameController : public engine::Component {
 public:
  // The object under which the process-wide objects live.
  engine::Handle<engine::GameObject> controller;

 protected:
  void Awake() override;

 private:
  // A named child of the container that survives scene loads and is hidden from the hierarchy.
  engine::GameObject* ProcessObject(const char* name);
  void CreateMainThreadDispatcher();
  void CreateGameManager();
  void StartAttribution();
  void CreateSoundManager();
};

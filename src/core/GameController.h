// GameController: the entry component of the first scene. The first one to wake creates the
// process-wide objects (the "GameController" container and the GameManager under it); any
// later one (the scene loaded again) removes its own object and does nothing else.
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
  void CreateGameManager();
};

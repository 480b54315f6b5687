// GameManager: the one process-wide component that drives the game: every frame it moves the
// game clock. It lives under the GameController object for the whole run.
#pragma once

#include "platform/engine/Component.h"

class GameManager : public engine::Component {
 protected:
  void Update() override;
};

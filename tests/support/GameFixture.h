// A fresh game for each test: a running engine on the manual clock, with the process-wide
// game state (the entry flag and every singleton) reset before and after.
#pragma once

#include "core/GameScenes.h"
#include "core/InitState.h"
#include "support/EngineFixture.h"
#include "ui/Singleton.h"

namespace testsupport {

class GameTest : public EngineTest {
 protected:
  GameTest() {
    ResetProcessState();
    GameScenes::RegisterComponents();
    GameScenes::RegisterScenes(engine());
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetProcessState();
  }
  static void ResetProcessState() {
    SingletonRegistry::DestroyAll();
    InitState::IsInit = false;
  }
};

}  // namespace testsupport

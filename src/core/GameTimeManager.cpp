#include "core/GameTimeManager.h"

#include "platform/engine/Time.h"
#include "state/TimeUtils.h"

GameTimeManager::GameTimeManager() : CurrentUtcSeconds(TimeUtils::GetCurrentUTSeconds()) {}

void GameTimeManager::UpdateTime() {
  CurrentUtcSeconds = TimeUtils::GetCurrentUTSeconds();
  if (engine::Time::time() - lastFreshTimeForSecond >= 1.0f) Tick();
}

void GameTimeManager::Tick() { lastFreshTimeForSecond = engine::Time::time(); }

/*
 * Refreshes the clock each frame and runs a second's chores when one is due: with the last tick at
 * 10.0, a frame at 11.02 ticks and the next tick waits for 12.02.
 */
#include "core/GameTimeManager.h"

#include "ads/PlayVideoUtils.h"
#include "ads/WatchVideoManager.h"
#include "core/TrainerManager.h"
#include "platform/engine/Time.h"
#include "state/CommonDataHandler.h"
#include "state/Saturating.h"
#include "state/TimeUtils.h"

GameTimeManager::GameTimeManager() : CurrentUtcSeconds(TimeUtils::GetCurrentUTSeconds()) {}

void GameTimeManager::UpdateTime() {
  CurrentUtcSeconds = TimeUtils::GetCurrentUTSeconds();
  if (engine::Time::time() - lastFreshTimeForSecond >= 1.0f) Tick();
}

void GameTimeManager::Tick() {
  CommonDataHandler::Instance().SetUsingTime(Saturating::Increment(CommonDataHandler::Instance().UsingTime()));
  PlayVideoUtils::Instance().UpdateVideoStatus();
  // Stamped before the two manager ticks, so code they run already sees the new tick time.
  lastFreshTimeForSecond = engine::Time::time();
  TrainerManager::Instance().Tick();
  WatchVideoManager::Instance().Tick();
}

/*
 * Picks the guide step that the trainer's level calls for and opens the guide window on it.
 * CheckGuide sets the due step against the stored progress, and lastShowStep stops the same step
 * from opening twice in a row.
 */
#include "core/GuideManager.h"

#include <memory>

#include "config/AutoCsvReaderManager.h"
#include "core/TrainerManager.h"
#include "state/CommonDataHandler.h"
#include "ui/BaseWindowContextData.h"
#include "ui/GameUIUtils.h"
#include "ui/ResourcesHelper.h"

bool GuideManager::GuideIsComplete() const {
  return CommonDataHandler::Instance().CurrentCompleteGuideIndex() >= ResourcesHelper::MaxGuideStep;
}

int GuideManager::DueStep() {
  const BaseConfigCSVAutoModel& config = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  const int level = TrainerManager::Instance().TrainerSaveModel().TrainerLevel;
  // Tested from the top on purpose: the highest unlock reached wins.
  if (level >= config.coin_click_unlock_level) return 5;
  if (level >= config.offline_strength_unlock_level) return 4;
  if (level >= config.strength_add_unlock_level) return 3;
  if (level < config.strength_max_unlock_level) return 1;
  return 2;
}

int GuideManager::GetShowGuideStep() const {
  const int due = DueStep();
  // 0 means nothing to show: with step 3 due, progress 2 returns 3 and progress 3 returns 0.
  return CommonDataHandler::Instance().CurrentCompleteGuideIndex() < due ? due : 0;
}

void GuideManager::CheckGuide() {
  if (GuideIsComplete() || GameUIUtils::HasShowWindow(WindowID::WatchVideoView)) return;
  const int step = GetShowGuideStep();
  if (step <= 0 || step == lastShowStep) return;
  if (GameUIUtils::HasShowWindow(WindowID::GuideView)) GameUIUtils::CloseWindow(WindowID::GuideView);
  lastShowStep = step;
  auto context = std::make_shared<BaseWindowContextData>();
  context->parameter[0] = step;
  GameUIUtils::ShowWindow(WindowID::GuideView, context);
}

void GuideManager::SetGuideStep(int step) { CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(step); }

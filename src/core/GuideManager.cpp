#include "core/GuideManager.h"

#include "state/CommonDataHandler.h"

// Placeholder until the guide window lands: the guide never opens.
bool GuideManager::GuideIsComplete() const { return CommonDataHandler::Instance().CurrentCompleteGuideIndex() >= 5; }
int GuideManager::GetShowGuideStep() const { return 0; }
void GuideManager::CheckGuide() {}
void GuideManager::SetGuideStep(int step) { CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(step); }

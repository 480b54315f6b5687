#include "core/GameManager.h"

#include "core/GameTimeManager.h"

void GameManager::Update() { GameTimeManager::Instance().UpdateTime(); }

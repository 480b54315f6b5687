#include "core/GameScenes.h"

#include "ads/AdComponents.h"
#include "config/LocalizationController.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/MainScreenComponents.h"
#include "core/RewardWindowComponents.h"
#include "core/StartupComponents.h"
#include "core/TrainerFigureComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/GuiComponents.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "ui/CurrencyEffectComponents.h"
#include "ui/DialogComponents.h"
#include "ui/PoolSpawn.h"
#include "ui/SoundManager.h"
#include "ui/UiComponents.h"

namespace GameScenes {

void RegisterComponents() {
  gui::RegisterGuiComponents();
  skeleton::RegisterSkeletonComponents();
  RegisterUiComponents();
  RegisterDialogComponents();
  RegisterCurrencyEffectComponents();
  RegisterStartupComponents();
  RegisterMainScreenComponents();
  RegisterRewardWindowComponents();
  RegisterTrainerFigureComponents();
  RegisterAdComponents();
  engine::ComponentRegistry::Register<GameController>("GameController");
  engine::ComponentRegistry::Register<GameManager>("GameManager");
  engine::ComponentRegistry::Register<SoundManager>("SoundManager");
  engine::ComponentRegistry::Register<PoolSpawn>("PoolSpawn");
  engine::ComponentRegistry::Register<LocalizationController>("LocalizationController");
}

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kFirstScene, [] {
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
  });
}

}  // namespace GameScenes

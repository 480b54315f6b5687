#include "core/GameScenes.h"

#include "config/LocalizationController.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/GuiComponents.h"
#include "ui/PoolSpawn.h"
#include "ui/SoundManager.h"
#include "ui/UiComponents.h"

namespace GameScenes {

void RegisterComponents() {
  gui::RegisterGuiComponents();
  RegisterUiComponents();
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

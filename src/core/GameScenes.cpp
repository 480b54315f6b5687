#include "core/GameScenes.h"

#include "core/GameController.h"
#include "core/GameManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/GuiComponents.h"

namespace GameScenes {

void RegisterComponents() {
  gui::RegisterGuiComponents();
  engine::ComponentRegistry::Register<GameController>("GameController");
  engine::ComponentRegistry::Register<GameManager>("GameManager");
}

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kFirstScene, [] {
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
  });
}

}  // namespace GameScenes

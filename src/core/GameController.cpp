#include "core/GameController.h"

#include "core/GameManager.h"
#include "core/InitState.h"

using engine::GameObject;

void GameController::Awake() {
  if (InitState::IsInit) {
    engine::Object::Destroy(gameObject());
    return;
  }
  InitState::IsInit = true;
  gameObject()->SetKeepAcrossSceneLoads();

  GameObject* container = GameObject::Find("GameController");
  if (!container) container = GameObject::Create("GameController");
  controller = container;

  CreateGameManager();
}

void GameController::CreateGameManager() {
  GameObject* manager = GameObject::Find("GameManager");
  if (!manager) manager = GameObject::Create("GameManager");
  manager->SetParent(controller.Get(), false);
  manager->AddComponent<GameManager>();
  manager->SetKeepAcrossSceneLoads();
  manager->SetHiddenInHierarchy(true);
}

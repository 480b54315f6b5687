/*
 * Builds the objects that outlive scene loads, once per process, with InitState::IsInit as the
 * guard. Awake settles the container first, because ProcessObject hangs its objects under
 * controller, and then runs the creation steps in a fixed order. Named objects are searched for
 * before they are created, so one that is already present is reused.
 */
#include "core/GameController.h"

#include <string>

#include "analytics/AttributionHelper.h"
#include "core/GameManager.h"
#include "core/InitState.h"
#include "net/MainThreadDispatcher.h"
#include "platform/engine/Engine.h"
#include "state/CommonDataHandler.h"
#include "ui/ResourcePool.h"
#include "ui/SoundManager.h"

using engine::GameObject;

void GameController::Awake() {
  if (InitState::IsInit) {
    engine::Object::Destroy(gameObject());
    return;
  }
  // Set before the creation steps, so another GameController that wakes from here on takes the
  // branch above.
  InitState::IsInit = true;
  gameObject()->SetKeepAcrossSceneLoads();

  // In the scene that GameScenes registers, this component's own object bears that name, so it
  // serves as the container itself.
  GameObject* container = GameObject::Find("GameController");
  if (!container) container = GameObject::Create("GameController");
  controller = container;

  CreateMainThreadDispatcher();
  CreateGameManager();
  StartAttribution();
  CreateSoundManager();
}

GameObject* GameController::ProcessObject(const char* name) {
  GameObject* object = GameObject::Find(name);
  if (!object) object = GameObject::Create(name);
  object->SetParent(controller.Get(), false);
  object->SetKeepAcrossSceneLoads();
  object->SetHiddenInHierarchy(true);
  return object;
}

void GameController::CreateMainThreadDispatcher() {
  GameObject* object = ProcessObject("MainThreadDispatcher");
  // ProcessObject may return an object that already existed; the check keeps it from getting a
  // second dispatcher.
  if (!object->GetComponent<MainThreadDispatcher>()) object->AddComponent<MainThreadDispatcher>();
}

void GameController::CreateGameManager() {
  // Attaching the component runs the manager's creation steps right here.
  ProcessObject("GameManager")->AddComponent<GameManager>();
}

void GameController::StartAttribution() {
  AttributionHelper& attribution = AttributionHelper::Instance();
  attribution.Init();
  // The id arrives later, inside a frame; until then the stored one stays.
  attribution.Sdk().RequestAdvertisingId(
      [](const std::string& advertisingId) { CommonDataHandler::Instance().SetGoogleAdvertiseId(advertisingId); });
}

void GameController::CreateSoundManager() {
  // A sound manager that is already loaded is preferred, and the pool's template is used only when
  // the search comes back empty.
  std::vector<SoundManager*> present = engine::Engine::Current().FindObjectsOfType<SoundManager>();
  SoundManager* manager = present.empty() ? ResourcePool::Instance().LoadSoundManager() : present.front();
  if (!manager) return;  // the template is missing: logged by the pool, the game plays silent
  GameObject* object = manager->gameObject();
  object->SetName("SoundManager");
  object->SetKeepAcrossSceneLoads();
  object->SetHiddenInHierarchy(true);
}

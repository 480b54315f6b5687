/*
 * Registers the component types by name and ties the first scene to the code that builds it.
 * RegisterScenes only hands over a builder; the objects appear when the engine runs it. The
 * builder makes the UI root and then the GameController, whose waking creates the GameManager and
 * with it the rest of the start-up.
 */
#include "core/GameScenes.h"

#include "ads/AdComponents.h"
#include "config/LocalizationController.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GuideComponents.h"
#include "core/MainScreenComponents.h"
#include "core/QuizComponents.h"
#include "core/RewardWindowComponents.h"
#include "core/ShopComponents.h"
#include "core/StartupComponents.h"
#include "core/TrainerFigureComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/gui/GuiComponents.h"
#include "platform/gui/Root.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "ui/CurrencyEffectComponents.h"
#include "ui/DialogComponents.h"
#include "ui/PoolSpawn.h"
#include "ui/SoundManager.h"
#include "ui/UICenterMasterManager.h"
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
  RegisterQuizComponents();
  RegisterShopComponents();
  RegisterGuideComponents();
  // These five belong to none of the groups above. The quoted string is the registry's key and is
  // independent of the class name, so renaming a class does not call for a new key.
  engine::ComponentRegistry::Register<GameController>("GameController");
  engine::ComponentRegistry::Register<GameManager>("GameManager");
  engine::ComponentRegistry::Register<SoundManager>("SoundManager");
  engine::ComponentRegistry::Register<PoolSpawn>("PoolSpawn");
  engine::ComponentRegistry::Register<LocalizationController>("LocalizationController");
}

engine::GameObject* CreateUIRoot() {
  if (auto tree = engine::Resources::LoadFromCurrent<engine::Template>(kUIRootTemplate)) {
    try {
      return engine::Instantiate(*tree);
    } catch (const engine::TemplateError& e) {
      // A template that loads but does not build falls through to the bare root as well, so the
      // error below is logged after this one.
      engine::Log::Error("the UI root template ", kUIRootTemplate, " does not build: ", e.what());
    }
  }
  // Without its template the game still gets a root and a window manager, only unstyled.
  engine::Log::Error("the UI root template ", kUIRootTemplate, " is missing; using a bare root");
  engine::GameObject* root = engine::GameObject::Create("UI Root");
  root->AddComponent<gui::Root>();
  engine::GameObject* host = engine::GameObject::Create("UICenterMasterManager", root);
  // Attaching a component to an active object wakes it at once. The inactive host holds that back
  // until UIRoot and maskAtlas are set, so the manager wakes with both in place when the host is
  // switched on.
  host->SetActive(false);
  auto* manager = host->AddComponent<UICenterMasterManager>();
  manager->UIRoot = root;
  manager->maskAtlas = "Common";
  host->SetActive(true);
  return root;
}

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kFirstScene, [] {
    // The UI first: the game manager's start opens the loading window into it.
    CreateUIRoot();
    // If the scene is loaded again, this runs again too: the new GameController finds the process
    // already set up and removes its object, while the UI root is built afresh.
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
  });
}

}  // namespace GameScenes

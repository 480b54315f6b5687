/*
 * Maps each type name to its class, so that a template naming it gets that component.
 */
#include "core/MainScreenComponents.h"

#include "core/MainView.h"
#include "core/TrainerFunctionItem.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterMainScreenComponents() {
  engine::ComponentRegistry::Register<MainView>("MainView");
  engine::ComponentRegistry::Register<TrainerFunctionItem>("TrainerFunctionItem");
}

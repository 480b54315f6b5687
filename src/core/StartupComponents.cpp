/*
 * Binds the loading and character choice windows to the name strings the registry knows them by.
 */
#include "core/StartupComponents.h"

#include "core/LoadingView.h"
#include "core/RolesSelectView.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterStartupComponents() {
  engine::ComponentRegistry::Register<LoadingView>("LoadingView");
  engine::ComponentRegistry::Register<RolesSelectView>("RolesSelectView");
}

/*
 * Ties four dialog classes to the strings the template registry knows them by; renaming a class in
 * C++ leaves its string as it was.
 */
#include "ui/DialogComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/LanguageSelectView.h"
#include "ui/SaveFailedView.h"
#include "ui/SettingView.h"
#include "ui/WarningView.h"

void RegisterDialogComponents() {
  engine::ComponentRegistry::Register<SettingView>("SettingView");
  engine::ComponentRegistry::Register<WarningView>("WarningView");
  engine::ComponentRegistry::Register<LanguageSelectView>("LanguageSelectView");
  engine::ComponentRegistry::Register<SaveFailedView>("SaveFailedView");
}

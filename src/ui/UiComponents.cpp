#include "ui/UiComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/ComponentBase.h"
#include "ui/WindowAnimation.h"
#include "ui/WindowBase.h"

void RegisterUiComponents() {
  engine::ComponentRegistry::Register<WindowBase>("WindowBase");
  engine::ComponentRegistry::Register<ComponentBase>("ComponentBase");
  engine::ComponentRegistry::Register<WindowAnimation>("WindowAnimation");
}

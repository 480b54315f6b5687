/*
 * Ties each UI component class to the name string by which it can be created, in one function
 * without conditions or state of its own.
 */
#include "ui/UiComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/ComponentBase.h"
#include "ui/CustomUISprite.h"
#include "ui/ScreenAdpater.h"
#include "ui/UICenterMasterManager.h"
#include "ui/UIEffectSortingLayer.h"
#include "ui/UIRenderQueAdjuster.h"
#include "ui/WindowAnimation.h"
#include "ui/WindowBase.h"

void RegisterUiComponents() {
  // The string, not the C++ type, is the lookup key: renaming a class must leave it unchanged as
  // long as templates use it.
  engine::ComponentRegistry::Register<WindowBase>("WindowBase");
  engine::ComponentRegistry::Register<ComponentBase>("ComponentBase");
  engine::ComponentRegistry::Register<WindowAnimation>("WindowAnimation");
  engine::ComponentRegistry::Register<UICenterMasterManager>("UICenterMasterManager");
  engine::ComponentRegistry::Register<ScreenAdpater>("ScreenAdpater");
  engine::ComponentRegistry::Register<CustomUISprite>("CustomUISprite");
  engine::ComponentRegistry::Register<UIRenderQueAdjuster>("UIRenderQueAdjuster");
  engine::ComponentRegistry::Register<UIEffectSortingLayer>("UIEffectSortingLayer");
}

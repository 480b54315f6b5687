/*
 * Makes the guide window's class available to templates as "GuideView".
 */
#include "core/GuideComponents.h"

#include "core/GuideView.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterGuideComponents() { engine::ComponentRegistry::Register<GuideView>("GuideView"); }

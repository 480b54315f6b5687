#include "core/GuideComponents.h"

#include "platform/engine/ComponentRegistry.h"

void RegisterGuideComponents() {}

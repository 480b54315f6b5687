#include "ads/AdComponents.h"

#include "platform/engine/ComponentRegistry.h"

void RegisterAdComponents() {}

#include "core/MainScreenComponents.h"

#include "platform/engine/ComponentRegistry.h"

void RegisterMainScreenComponents() {}

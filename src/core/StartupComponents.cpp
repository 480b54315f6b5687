#include "core/StartupComponents.h"

#include "platform/engine/ComponentRegistry.h"

void RegisterStartupComponents() {}

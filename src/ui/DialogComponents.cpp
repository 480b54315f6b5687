#include "ui/DialogComponents.h"

#include "platform/engine/ComponentRegistry.h"

void RegisterDialogComponents() {}

#include "core/TrainerFigureComponents.h"

#include "platform/engine/ComponentRegistry.h"

void RegisterTrainerFigureComponents() {}

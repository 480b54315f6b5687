/*
 * Makes the trainer figure's component known to the registry by name.
 */
#include "core/TrainerFigureComponents.h"

#include "core/TrainerAnimation.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterTrainerFigureComponents() { engine::ComponentRegistry::Register<TrainerAnimation>("TrainerAnimation"); }

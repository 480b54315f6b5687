// Registers the component classes of the trainer figure with the template registry.
#pragma once

void RegisterTrainerFigureComponents();

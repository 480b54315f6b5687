#include "core/TrainerAnimation.h"

// Placeholder until the skeleton runtime lands.
void TrainerAnimation::Start() { UpdateAnimation(); }
void TrainerAnimation::UpdateAnimation() {}
void TrainerAnimation::UpdateSportSpeed(int) {}
float TrainerAnimation::TimeScale() const { return 1.0f; }

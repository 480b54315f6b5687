#include "core/RewardWindowComponents.h"

#include "platform/engine/ComponentRegistry.h"

void RegisterRewardWindowComponents() {}

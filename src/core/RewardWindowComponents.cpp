/*
 * Binds both reward window classes to string keys equal to their class names, for lookup by name.
 */
#include "core/RewardWindowComponents.h"

#include "core/GeneralRewardView.h"
#include "core/OfflineView.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterRewardWindowComponents() {
  engine::ComponentRegistry::Register<OfflineView>("OfflineView");
  engine::ComponentRegistry::Register<GeneralRewardView>("GeneralRewardView");
}

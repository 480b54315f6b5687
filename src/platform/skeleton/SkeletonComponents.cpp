/*
 * Enters the skeleton widget in the component registry under the name "SkeletonAnimation".
 */
#include "platform/skeleton/SkeletonComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace skeleton {

void RegisterSkeletonComponents() { engine::ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation"); }

}  // namespace skeleton

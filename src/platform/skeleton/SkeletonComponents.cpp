#include "platform/skeleton/SkeletonComponents.h"

#include "platform/engine/ComponentRegistry.h"

namespace skeleton {

void RegisterSkeletonComponents() {}

}  // namespace skeleton

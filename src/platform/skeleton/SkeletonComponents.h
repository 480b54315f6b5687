// Registers the skeletal-animation components with the template registry.
#pragma once

namespace skeleton {

void RegisterSkeletonComponents();

}  // namespace skeleton

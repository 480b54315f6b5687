#include "core/ShopComponents.h"

#include "platform/engine/ComponentRegistry.h"

void RegisterShopComponents() {}

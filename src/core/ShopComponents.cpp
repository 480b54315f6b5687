/*
 * Ties the shop's four component classes to name strings in the engine registry, each string equal
 * to its class name. A changed string no longer matches templates that use the old one.
 */
#include "core/ShopComponents.h"

#include "core/CoinItem.h"
#include "core/ShopItem.h"
#include "core/ShopManager.h"
#include "core/ShopView.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterShopComponents() {
  engine::ComponentRegistry::Register<ShopView>("ShopView");
  engine::ComponentRegistry::Register<CoinItem>("CoinItem");
  engine::ComponentRegistry::Register<ShopItem>("ShopItem");
  engine::ComponentRegistry::Register<ShopManager>("ShopManager");
}

// Registers the component classes of the coin shop and its items with the template registry.
#pragma once

void RegisterShopComponents();

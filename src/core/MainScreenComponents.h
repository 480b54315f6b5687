// Registers the component classes of the main screen and its function items with the template registry.
#pragma once

void RegisterMainScreenComponents();

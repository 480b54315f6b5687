// Registers the component classes of the start-up windows (loading, character choice) with the template registry.
#pragma once

void RegisterStartupComponents();

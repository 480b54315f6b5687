// Registers the component classes of the first-time guide with the template registry.
#pragma once

void RegisterGuideComponents();

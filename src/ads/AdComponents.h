// Registers the component classes of the video windows and reward icons with the template registry.
#pragma once

void RegisterAdComponents();

// Registers the component classes of the offline earnings and general reward windows with the template registry.
#pragma once

void RegisterRewardWindowComponents();

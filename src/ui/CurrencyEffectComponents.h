// Registers the component classes of the currency fly-in, number rolls and light sweeps with the template registry.
#pragma once

void RegisterCurrencyEffectComponents();

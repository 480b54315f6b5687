#include "ui/CurrencyEffectComponents.h"

#include "platform/engine/ComponentRegistry.h"

void RegisterCurrencyEffectComponents() {}

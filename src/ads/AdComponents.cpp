#include "ads/AdComponents.h"

#include "ads/AdsLoadingView.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterAdComponents() { engine::ComponentRegistry::Register<AdsLoadingView>("AdsLoadingView"); }

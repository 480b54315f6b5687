/*
 * Enters eight component classes in the engine's component registry, each under a text name equal
 * to its class name.
 */
#include "ui/CurrencyEffectComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/CurrencyAnimView.h"
#include "ui/EffectClipImpl.h"
#include "ui/FlowLight.h"
#include "ui/FlowLightHelpTool.h"
#include "ui/IntNumberAnim.h"
#include "ui/MoveFlyCoin.h"
#include "ui/NumberAnim.h"
#include "ui/RewardItemCollent.h"

// The names are plain strings, independent of the class names: renaming a class does not change
// its key, and changing a key means changing whatever looks the component up by it.
void RegisterCurrencyEffectComponents() {
  engine::ComponentRegistry::Register<CurrencyAnimView>("CurrencyAnimView");
  engine::ComponentRegistry::Register<RewardItemCollent>("RewardItemCollent");
  engine::ComponentRegistry::Register<MoveFlyCoin>("MoveFlyCoin");
  engine::ComponentRegistry::Register<NumberAnim>("NumberAnim");
  engine::ComponentRegistry::Register<IntNumberAnim>("IntNumberAnim");
  engine::ComponentRegistry::Register<FlowLight>("FlowLight");
  engine::ComponentRegistry::Register<FlowLightHelpTool>("FlowLightHelpTool");
  engine::ComponentRegistry::Register<EffectClipImpl>("EffectClipImpl");
}

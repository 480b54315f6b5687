#include "ui/WarningView.h"

#include "platform/engine/Log.h"
#include "platform/gui/Button.h"
#include "ui/GameUIUtils.h"

void WarningView::OnCreatWindow() {
  auto found = allObjects.find("_CloseBtn");
  _CloseBtn = found != allObjects.end() && found->second ? found->second->GetComponent<gui::Button>() : nullptr;
  if (!_CloseBtn) {
    engine::Log::Error("WarningView: the template lacks _CloseBtn");
    return;
  }
  _CloseBtn->AddOnClick([] { GameUIUtils::CloseWindow(WindowID::WarningView); });
}

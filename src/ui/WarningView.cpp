/*
 * Finds the view's button at creation and makes a click close the view.
 */
#include "ui/WarningView.h"

#include "platform/gui/Button.h"
#include "ui/GameUIUtils.h"

void WarningView::OnCreatWindow() {
  _CloseBtn = FindWidget<gui::Button>("_CloseBtn");
  if (!_CloseBtn) return;
  _CloseBtn->AddOnClick([] { GameUIUtils::CloseWindow(WindowID::WarningView); });
}

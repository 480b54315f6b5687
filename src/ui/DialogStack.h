// DialogStack: the order of the shown pop-up dialogs as they are drawn, and what the top one
// does to those under it. A dimmed top dialog hides the dialogs under it (their panels go
// transparent until it leaves), so only its own dimmer lies over the screen and nothing of a
// dialog below ghosts through; the main screen shows dimmed, as under a single dialog.
// The Esc key closes the top dialog through its close button. Main thread only; the window
// manager refreshes it every frame.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/gui/Panel.h"
#include "ui/UIWindowBase.h"

class DialogStack {
 public:
  using WindowMap = std::map<int, engine::Handle<UIWindowBase>>;

  // The shown pop-up drawn in front of the others; null when none is shown.
  static UIWindowBase* Top(const WindowMap& shown);
  // Presses the top dialog's close button ("_CloseBtn", or "CloseBtn") as a click on it would;
  // false when there is no dialog or its close button takes no clicks now (a hidden one).
  static bool CloseTop(const WindowMap& shown);

  // Hides the dialogs under a dimmed top dialog and shows again those no longer covered.
  void Refresh(const WindowMap& shown);
  bool IsCovered(const UIWindowBase& window) const;

 private:
  void Cover(UIWindowBase& window);
  void Uncover(int key);

  // The covered windows and the alpha of each of their panels before.
  std::map<int, std::vector<std::pair<engine::Handle<gui::Panel>, float>>> covered_;
};

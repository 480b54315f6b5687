// SaveFailedView: tells the player that progress cannot be saved in the data folder, and why
// (no permission, a read-only or full disk, or the system's own words), while the game plays on.
// It reads the reason from the engine's prefs when shown; its one button closes it. Main thread.
#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "ui/WindowBase.h"

namespace gui {
class Button;
class Label;
}  // namespace gui

class SaveFailedView : public WindowBase {
 public:
  // Opens the window; false when there is no window manager yet to open it (try again later).
  static bool Show();

 protected:
  void OnCreatWindow() override;
  void OnShowWindow(ContextData contextData) override;

 private:
  // The reason in the current language.
  static std::string ReasonText();

  engine::Handle<gui::Button> _CloseBtn;
  engine::Handle<gui::Label> _MessageLabel;
};

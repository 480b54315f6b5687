// WarningView: the clock warning. Opened when the device clock runs ahead of the server's, so
// that no offline reward can be paid; its text is static (in the template) and its one button
// closes it.
#pragma once

#include "platform/engine/Object.h"
#include "ui/WindowBase.h"

namespace gui {
class Button;
}

class WarningView : public WindowBase {
 protected:
  void OnCreatWindow() override;

 private:
  engine::Handle<gui::Button> _CloseBtn;
};

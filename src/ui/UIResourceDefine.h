// UIResourceDefine: where window templates live. A window's template is UITemplatePath followed
// by its template name, which is always the WindowID's own name; the table also defines which
// windows the window manager controls.
#pragma once

#include <map>
#include <string>

#include "ui/WindowID.h"

class UIResourceDefine {
 public:
  static constexpr const char* UITemplatePath = "Windows/";

  // Every window of the game and its template name.
  static const std::map<WindowID, std::string>& windowTemplatePath();
};

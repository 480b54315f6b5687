// NavigationData: one back record. Showing a navigating window records the windows it covered,
// so that closing it can bring them back, lowest depth first.
#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "ui/WindowID.h"

class UIWindowBase;

struct NavigationData {
  // Goes empty if the window that made the record is destroyed meanwhile.
  engine::Handle<UIWindowBase> hideTargetWindow;
  std::vector<WindowID> backShowTargets;
};

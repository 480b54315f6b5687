// ShowWindowData: the options of one show request. The defaults are what the game uses
// everywhere: reuse the instance, keep the back records, run the navigation step.
#pragma once

#include <memory>

#include "ui/BaseWindowContextData.h"

struct ShowWindowData {
  bool forceResetWindow = false;
  bool forceClearBackSeqData = false;
  // What the window receives in its show hooks; may be empty.
  std::shared_ptr<BaseWindowContextData> contextData = nullptr;
  bool executeNavLogic = true;
  bool checkNavigation = false;
  bool ignoreAddNavData = false;
};

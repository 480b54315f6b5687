// BaseWindowContextData: what a window receives when it is shown. Windows with richer data
// derive from it and cast the context they receive to their own class.
#pragma once

#include <array>

#include "ui/MessageParam.h"

class BaseWindowContextData {
 public:
  virtual ~BaseWindowContextData() = default;

  // Three free slots, all empty until the caller fills them.
  std::array<MessageParam, 3> parameter;
};

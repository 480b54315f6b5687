// MessageArgs: event arguments that carry a positional parameter list, for senders that use the
// bus's sender-and-arguments form. The game itself sends plain parameter lists.
#pragma once

#include <utility>
#include <vector>

#include "ui/EventArgs.h"
#include "ui/MessageParam.h"

class MessageArgs : public EventArgs {
 public:
  explicit MessageArgs(std::vector<MessageParam> paramArray = {}) : paramArray_(std::move(paramArray)) {}

  const std::vector<MessageParam>& ParamArray() const { return paramArray_; }
  void SetParamArray(std::vector<MessageParam> paramArray) { paramArray_ = std::move(paramArray); }

 private:
  std::vector<MessageParam> paramArray_;
};

// EventArgs: the base of event-arguments objects carried by the bus's second send form
// (MessageArgs, or a class of the caller's own). MessageBody::Args() reads one back, or the
// shared Empty() instance when a message carries none.
#pragma once

#include <memory>

class EventArgs {
 public:
  EventArgs() = default;
  virtual ~EventArgs() = default;

  // One instance for the whole process; never null.
  static const std::shared_ptr<const EventArgs>& Empty() {
    static const std::shared_ptr<const EventArgs> empty = std::make_shared<const EventArgs>();
    return empty;
  }
};

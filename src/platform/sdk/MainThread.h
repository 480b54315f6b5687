// Delivery of SDK callbacks on the main thread: the stand-ins have no threads of their own, so
// "later, on the main thread" means a call scheduled on the current engine, run inside a
// frame after `delaySeconds` of game time (never inside the call that scheduled it). A callback
// that throws is logged and the frame goes on, as a platform SDK would not let the game's
// exception unwind through it.
#pragma once

#include <functional>
#include <string_view>

namespace sdk {

// `what` names the callback in the log line if it throws. Without a running engine the call
// cannot be delivered: it is dropped and an error logged.
void PostToMainThread(std::string_view what, std::function<void()> call, double delaySeconds = 0);

}  // namespace sdk

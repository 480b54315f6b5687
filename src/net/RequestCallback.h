// The callbacks of a request: RequestSuccess<Output> gets the typed reply, RequestFail the
// NetworkError. Either may be empty. They run on the main thread, inside the frame's poll.
#pragma once

#include <functional>

#include "net/NetworkError.h"

template <class Output>
using RequestSuccess = std::function<void(const Output& output)>;
using RequestFail = std::function<void(NetworkError error)>;

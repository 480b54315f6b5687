/*
 * Gives a request without fields a body that still parses as JSON.
 */
#include "net/RequestInput.h"

std::string RequestInput::ToJson() const { return "{}"; }

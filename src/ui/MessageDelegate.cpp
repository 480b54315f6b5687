/*
 * Builds the plain-function handler, whose identity is the function pointer itself.
 */
#include "ui/MessageDelegate.h"

MessageDelegate::MessageDelegate(Function function) : target_(std::make_shared<const Plain>(function)) {
  assert(function && "a message handler needs a function");
}

/*
 * Accepts a named callback and its values, and ignores both.
 */
#include "ads/AdWrapper.h"

void AdWrapper::InvokeCallback(const std::string&, const std::map<std::string, std::string>&) {}

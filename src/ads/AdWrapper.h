// AdWrapper: the entry the ad SDK's native bridge may call with a named callback and its
// values. The stand-in SDK calls its listeners directly, so nothing arrives here.
#pragma once

#include <map>
#include <string>

class AdWrapper {
 public:
  static void InvokeCallback(const std::string& callback, const std::map<std::string, std::string>& msgDict);
};

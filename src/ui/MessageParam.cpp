/*
 * Words the type names used in parameter errors.
 */
#include "ui/MessageParam.h"

#include <cxxabi.h>

#include <cstdlib>

std::string MessageParam::TypeName(const std::type_info& type) {
  // An empty std::any reports typeid(void), hence null.
  if (type == typeid(void)) return "null";
  if (type == typeid(int64_t)) return "int64_t";
  if (type == typeid(std::string)) return "std::string";
  if (type == typeid(std::shared_ptr<const EventArgs>)) return "EventArgs";
  int status = 0;
  // The demangler allocates with malloc, so the result is released with free; on failure the raw
  // type name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

std::string MessageParam::Mismatch(const std::type_info& wanted) const {
  return "holds " + TypeName() + ", not " + TypeName(wanted);
}

/*
 * Reads parameters for a handler and words the error that ParamAs throws on a bad read.
 */
#include "ui/MessageBody.h"

const EventArgs& MessageBody::Args() const {
  // A boxed null pointer also falls through to the shared empty arguments.
  if (!param.empty())
    if (const auto* args = param.front().TryAs<std::shared_ptr<const EventArgs>>(); args && *args) return **args;
  return *EventArgs::Empty();
}

std::string MessageBody::Describe(size_t index, const std::type_info& wanted) const {
  std::string where = std::string(MessageNameText(name)) + " parameter " + std::to_string(index) + ": ";
  if (index >= param.size())
    return where + "missing (the message has " + std::to_string(param.size()) + "), wanted " +
           MessageParam::TypeName(wanted);
  return where + param[index].Mismatch(wanted);
}

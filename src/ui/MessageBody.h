// MessageBody: what a bus handler receives for one send: the sending scene object (empty for
// every message the game sends), the positional parameters, and the message's name. One body
// is built per send and every handler of that send sees the same one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "ui/EventArgs.h"
#include "ui/MessageName.h"
#include "ui/MessageParam.h"

namespace engine {
class GameObject;
}

struct MessageBody {
  engine::Handle<engine::GameObject> sender;
  std::vector<MessageParam> param;
  MessageName name = MessageName::OnWindowShow;

  // param[0] when it holds event arguments (MessageArgs or any other EventArgs); otherwise
  // the shared EventArgs::Empty().
  const EventArgs& Args() const;

  // param[index] as T; MessageParamError naming the message, the position and both types when
  // the position is missing or holds another type.
  template <class T>
  const T& ParamAs(size_t index) const {
    if (index < param.size())
      if (const T* value = param[index].TryAs<T>()) return *value;
    throw MessageParamError(Describe(index, typeid(T)));
  }

 private:
  std::string Describe(size_t index, const std::type_info& wanted) const;
};

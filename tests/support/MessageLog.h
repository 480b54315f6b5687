// MessageLog: a fixture's record of the messages sent on the game's bus, for a test to check
// which went out and with what. A base of the fixture, beside its game or window base.
#pragma once

#include <vector>

#include "ui/MessageBody.h"
#include "ui/MessageManager.h"

namespace testsupport {

class MessageLog {
 protected:
  // Records every send of the name from now on.
  void Record(MessageName name) {
    MessageManager::Instance().RegisterMessage(
        name, MessageDelegate::FromCallable([this](const MessageBody& body) { sent.push_back(body); }));
  }
  // The recorded sends of the name, oldest first.
  std::vector<MessageBody> Sent(MessageName name) const {
    std::vector<MessageBody> found;
    for (const MessageBody& body : sent)
      if (body.name == name) found.push_back(body);
    return found;
  }

  std::vector<MessageBody> sent;
};

}  // namespace testsupport

// MessageManager: the game's one in-process message bus. A sender names a MessageName and
// passes positional parameters; every handler registered for that name runs at once, on the
// sending thread, in registration order, before SendMessage returns.
//
// Delivery rules (the game relies on each):
//  - A send works on a snapshot of the name's handler list taken when it starts: a handler
//    registered during the send first hears the next send, and one removed during the send is
//    still called by it if it comes later in the snapshot.
//  - A handler that sends another message delivers it completely (depth first) before the outer
//    send moves on to its next handler.
//  - An exception from a handler skips the rest of that send and reaches the sender.
//  - A name has an entry exactly while its list is non-empty; sending or removing for a name
//    without an entry creates none.
//
// Handler identity is MessageDelegate's (an object and its member function, a function, or a
// kept delegate); the same handler may be registered more than once and then runs once per
// registration. Only Instance() is locked; registering, removing and sending happen on the main
// thread (other threads hand their work over first). The bus lives for the process; only
// SingletonRegistry::DestroyAll (tests) replaces it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ui/EventArgs.h"
#include "ui/MessageBody.h"
#include "ui/MessageDelegate.h"
#include "ui/MessageName.h"
#include "ui/MessageParam.h"
#include "ui/Singleton.h"

namespace engine {
class GameObject;
}

class MessageManager : public Singleton<MessageManager> {
 public:
  using MessageDelegate = ::MessageDelegate;

  // --- handlers
  // Appends; no duplicate check.
  void RegisterMessage(MessageName messageKey, MessageDelegate listener);
  // Removes the last registration equal to `listener`, and the name's entry once it is empty.
  void RemoveMessageListener(MessageName messageKey, const MessageDelegate& listener);
  // Removes the name's entry with all of its handlers.
  void RemoveMessageListener(MessageName messageKey);
  bool HasMessageListener(MessageName eventKey) const;

  // --- sending
  // Builds one body (no sender, these parameters, the name) and calls the name's handlers.
  void SendMessage(MessageName messageKey, std::vector<MessageParam> param);
  // The same with a sender and event arguments, which arrive as the body's only parameter.
  void SendMessage(MessageName messageKey, engine::GameObject* sender, std::shared_ptr<const EventArgs> args);

 private:
  friend class Singleton<MessageManager>;
  MessageManager() = default;

  using HandlerList = std::vector<MessageDelegate>;

  // The name's list, ready to change: a list that a running send still holds is copied first,
  // which is what keeps that send's snapshot untouched.
  HandlerList& Writable(std::shared_ptr<HandlerList>& list);
  void Deliver(MessageName messageKey, engine::GameObject* sender, std::vector<MessageParam> param);

  std::map<MessageName, std::shared_ptr<HandlerList>> messageListeners;
};

/*
 * Keeps one shared handler list per message name and runs it for each send. Both SendMessage forms
 * end in Deliver, which holds a second reference to the list while it walks it. Adding or removing
 * a single handler goes through Writable, which sees that reference in the use count and swaps a
 * copy into the map, so the walk's iterators stay valid.
 */
#include "ui/MessageManager.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"

void MessageManager::RegisterMessage(MessageName messageKey, MessageDelegate listener) {
  std::shared_ptr<HandlerList>& list = messageListeners[messageKey];
  if (!list) list = std::make_shared<HandlerList>();
  Writable(list).push_back(std::move(listener));
}

void MessageManager::RemoveMessageListener(MessageName messageKey, const MessageDelegate& listener) {
  auto entry = messageListeners.find(messageKey);
  if (entry == messageListeners.end()) return;
  const HandlerList& current = *entry->second;
  auto last = std::find(current.rbegin(), current.rend(), listener);
  if (last == current.rend()) return;
  // base() points one past the match: for A, B, A, removing A gives 3 - 1 = 2. An index is kept
  // because Writable may put a copy in the entry, where these iterators do not belong.
  auto index = std::distance(current.begin(), last.base()) - 1;
  HandlerList& list = Writable(entry->second);
  list.erase(list.begin() + index);
  // Dropping the entry lets HasMessageListener be a plain key lookup.
  if (list.empty()) messageListeners.erase(entry);
}

void MessageManager::RemoveMessageListener(MessageName messageKey) { messageListeners.erase(messageKey); }

bool MessageManager::HasMessageListener(MessageName eventKey) const { return messageListeners.contains(eventKey); }

void MessageManager::SendMessage(MessageName messageKey, std::vector<MessageParam> param) {
  Deliver(messageKey, nullptr, std::move(param));
}

void MessageManager::SendMessage(MessageName messageKey, engine::GameObject* sender,
                                 std::shared_ptr<const EventArgs> args) {
  // With nobody listening, no parameter list is built.
  if (!HasMessageListener(messageKey)) return;
  std::vector<MessageParam> param;
  param.emplace_back(std::move(args));
  Deliver(messageKey, sender, std::move(param));
}

MessageManager::HandlerList& MessageManager::Writable(std::shared_ptr<HandlerList>& list) {
  // Main thread only, so the count is exact: above one means a send is walking this list.
  if (list.use_count() > 1) list = std::make_shared<HandlerList>(*list);
  return *list;
}

void MessageManager::Deliver(MessageName messageKey, engine::GameObject* sender, std::vector<MessageParam> param) {
  auto entry = messageListeners.find(messageKey);
  if (entry == messageListeners.end()) return;
  // The snapshot: holding the list makes any change during this send copy it first.
  std::shared_ptr<const HandlerList> snapshot = entry->second;
  const MessageBody body{sender, std::move(param), messageKey};
  for (const MessageDelegate& handler : *snapshot) handler(body);
}

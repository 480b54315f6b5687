/*
 * Turns the engine's lifecycle calls into the component's hooks and ties its message subscriptions
 * to Start and OnDestroy.
 */
#include "ui/ComponentBase.h"

#include "platform/engine/GameObject.h"
#include "ui/MessageManager.h"

void ComponentBase::Start() {
  // Runs before RegisterMessage, so names it adds to messageList are still subscribed by the
  // default AddMessage.
  OnComponentInit();
  RegisterMessage();
  isInitDone = true;
}

void ComponentBase::Update() {
  if (isInitDone && gameObject()->activeInHierarchy()) OnComponentUpdate();
}

void ComponentBase::FixedUpdate() {
  if (isInitDone && gameObject()->activeInHierarchy()) OnComponentFixedUpdate();
}

void ComponentBase::OnDestroy() {
  RemoveMessage();
  OnComponentDestroy();
  StopAllCoroutines();
}

void ComponentBase::RegisterMessage() {
  messageList = AddMessage();
  for (MessageName name : messageList) {
    MessageManager::Instance().RegisterMessage(name, MessageDelegate(this, &ComponentBase::HandleMessage));
    // Removal goes by this list, so later changes to messageList cannot leave a listener behind.
    registered_.push_back(name);
  }
}

void ComponentBase::RemoveMessage() {
  for (MessageName name : registered_)
    MessageManager::Instance().RemoveMessageListener(name, MessageDelegate(this, &ComponentBase::HandleMessage));
  registered_.clear();
}

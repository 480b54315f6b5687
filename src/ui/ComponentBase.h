// ComponentBase: the base of the game's smaller scene components (list items, reward panels,
// effects) that live inside windows and listen to the bus. Hooks: OnComponentAwake at
// creation, OnComponentInit at start, OnComponentUpdate / OnComponentFixedUpdate per frame /
// physics step once started, OnComponentDestroy. Messages: append names to messageList in
// AddMessage and switch on the body's name in HandleMessage; the component subscribes when it
// starts (never, if it is never active) and unsubscribes when it is destroyed.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "ui/MessageBody.h"
#include "ui/MessageName.h"

class ComponentBase : public engine::Component {
 public:
  bool IsInitDone() const { return isInitDone; }

 protected:
  virtual void OnComponentInit() {}
  virtual void OnComponentDestroy() {}
  virtual void OnComponentUpdate() {}
  virtual void OnComponentFixedUpdate() {}
  virtual void OnComponentAwake() {}
  virtual std::vector<MessageName> AddMessage() { return messageList; }
  virtual void HandleMessage(const MessageBody& /*message*/) {}

  void Awake() override { OnComponentAwake(); }
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void RegisterMessage();
  void RemoveMessage();

  bool isInitDone = false;
  std::vector<MessageName> messageList;

 private:
  std::vector<MessageName> registered_;
};

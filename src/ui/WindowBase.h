// WindowBase: the base of every window of the game. A window overrides the On... hooks:
// OnCreatWindow once per instance (find widgets, bind buttons), OnShowWindow on the first
// showing, OnWindowHideShow on later ones, OnWindowUpdate every frame once shown,
// OnDestroyWindow when closed. Bus messages: append names to notifyList in AddMessage and
// switch on the body's name in HandleMessage. The window subscribes once, at creation, and
// unsubscribes at the end of its first hide or close (a window shown again after a hide stays
// deaf), and at the latest when its object is destroyed.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "ui/MessageBody.h"
#include "ui/MessageName.h"
#include "ui/UIWindowBase.h"

class WindowBase : public UIWindowBase {
 public:
  using UIWindowBase::DestroyWindow;

  // Every object of the window's tree by name, the window's own object included; of two
  // objects with one name the later in depth-first order wins.
  const std::map<std::string, engine::Handle<engine::GameObject>>& AllObjects() const { return allObjects; }
  bool IsInitDone() const { return isInitDone; }

  void InitWindowCoreData() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // --- hooks for windows
  virtual void OnCreatWindow() {}
  virtual void OnStartWindow() {}
  virtual void OnShowWindow(ContextData /*contextData*/) {}
  virtual void OnWindowHideShow(ContextData /*contextData*/) {}
  virtual void OnWindowUpdate() {}
  virtual void OnDestroyWindow() {}
  virtual std::vector<MessageName> AddMessage() { return notifyList; }
  virtual void HandleMessage(const MessageBody& /*notification*/) {}
  virtual void ShowOpenWindowAnima();
  virtual void ShowCloseWindowAnima(bool destory, Callback finishAction);

  // --- UIWindowBase steps
  void SetWindowId() override { windowID = _WindowID; }
  void InitWindowOnAwake() override;
  void RealShowWindow(ContextData contextData) override;
  void BeforeHideWindow(Callback finish) override;
  void BeforeDestroyWindow(Callback finish) override;

  void Start() override { OnStartWindow(); }
  void Update() override;
  void OnDestroy() override;

  // The window's object of that name (see AllObjects); null, logged once per call, when the
  // template has none.
  engine::GameObject* FindWidget(std::string_view name) const;
  // Its component T; null, logged once per call, when the object or its component is missing.
  template <class T>
  T* FindWidget(std::string_view name) const {
    engine::GameObject* object = FindWidget(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (object && !component) LogWidgetWithoutComponent(name);
    return component;
  }

  void RegisterMessage();
  void RemoveMessage();
  // The end of a hide (destory false) or a close (true).
  void DestroyWindow(bool destory);

  // Template settings.
  WindowID _WindowID = WindowID::Invaild;
  bool OpenWindowAnima = false;
  bool CloseWindowAnima = false;
  UIWindowType _WindowType = UIWindowType::Normal;
  UIWindowColliderMode _ColliderMode = UIWindowColliderMode::None;

  bool isInitDone = false;
  std::vector<MessageName> notifyList;
  std::map<std::string, engine::Handle<engine::GameObject>> allObjects;

 private:
  void LogWidgetWithoutComponent(std::string_view name) const;

  // The names actually registered, so that removal matches them even if notifyList changed.
  std::vector<MessageName> registered_;
};

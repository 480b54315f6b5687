/*
 * Takes a window from creation through showing to hiding or closing, and calls its hooks on the
 * way. InitWindowOnAwake indexes the object tree before the creation hook, so that FindWidget
 * works there, and subscribes to messages after it. Hide and close share ShowCloseWindowAnima,
 * which ends in DestroyWindow, either at once or from the close animation's callback.
 */
#include "ui/WindowBase.h"

#include "platform/engine/Log.h"
#include "ui/MessageManager.h"
#include "ui/WindowAnimation.h"

namespace {

void CollectAllSceneObjects(engine::GameObject& object,
                            std::map<std::string, engine::Handle<engine::GameObject>>& found) {
  // The parent is entered before its children and a repeated name overwrites, so a descendant
  // named like the window replaces it.
  found[object.Name()] = &object;
  for (engine::GameObject* child : object.Children()) CollectAllSceneObjects(*child, found);
}

}  // namespace

void WindowBase::VisitFields(engine::FieldVisitor& v) {
  UIWindowBase::VisitFields(v);
  v.Field("_WindowID", _WindowID);
  v.Field("OpenWindowAnima", OpenWindowAnima);
  v.Field("CloseWindowAnima", CloseWindowAnima);
  v.Field("_WindowType", _WindowType);
  v.Field("_ColliderMode", _ColliderMode);
}

void WindowBase::InitWindowCoreData() {
  windowData.windowType = _WindowType;
  windowData.colliderMode = _ColliderMode;
  allObjects.clear();
  CollectAllSceneObjects(*gameObject(), allObjects);
}

engine::GameObject* WindowBase::FindWidget(std::string_view name) const {
  auto found = allObjects.find(std::string(name));
  // The handle is tested too: an object destroyed since the indexing is reported like a name never
  // found.
  if (found != allObjects.end() && found->second) return found->second.Get();
  engine::Log::Error(WindowIDText(windowID), ": the template has no ", name);
  return nullptr;
}

void WindowBase::LogWidgetWithoutComponent(std::string_view name) const {
  engine::Log::Error(WindowIDText(windowID), ": ", name, " lacks its component");
}

void WindowBase::InitWindowOnAwake() {
  InitWindowCoreData();
  OnCreatWindow();
  RegisterMessage();
}

void WindowBase::RealShowWindow(ContextData contextData) {
  if (!isInitDone) {
    OnShowWindow(contextData);
    // Set after the hook, so Update holds back OnWindowUpdate until the first OnShowWindow has
    // returned.
    isInitDone = true;
  } else {
    OnWindowHideShow(contextData);
  }
  ShowOpenWindowAnima();
}

void WindowBase::BeforeHideWindow(Callback finish) { ShowCloseWindowAnima(false, std::move(finish)); }

void WindowBase::BeforeDestroyWindow(Callback finish) { ShowCloseWindowAnima(true, std::move(finish)); }

void WindowBase::ShowOpenWindowAnima() {
  if (!OpenWindowAnima) return;
  if (auto* animation = gameObject()->GetComponent<WindowAnimation>()) animation->PlayOpenWindowAnim();
}

void WindowBase::ShowCloseWindowAnima(bool destory, Callback finishAction) {
  auto* animation = CloseWindowAnima ? gameObject()->GetComponent<WindowAnimation>() : nullptr;
  if (!animation) {
    DestroyWindow(destory);
    if (finishAction) finishAction();
    return;
  }
  // The window may be gone when the tweens end; finishAction is held by the callback itself and
  // runs even then.
  engine::Handle<WindowBase> self(this);
  animation->PlayCloseWindowAnim([self, destory, finishAction] {
    if (self) self->DestroyWindow(destory);
    if (finishAction) finishAction();
  });
}

void WindowBase::DestroyWindow(bool destory) {
  // Runs first, while the window's messages are still registered and its coroutines not yet
  // stopped; a hide skips it.
  if (destory) OnDestroyWindow();
  RemoveMessage();
  StopAllCoroutines();
}

void WindowBase::Update() {
  if (isInitDone && gameObject()->activeInHierarchy()) OnWindowUpdate();
}

void WindowBase::OnDestroy() {
  // A window destroyed without being closed (a cleared scene) must not stay on the bus.
  RemoveMessage();
}

void WindowBase::RegisterMessage() {
  notifyList = AddMessage();
  for (MessageName name : notifyList) {
    // RemoveMessage builds its own delegate, so object and method must be the same in both places.
    MessageManager::Instance().RegisterMessage(name, MessageDelegate(this, &WindowBase::HandleMessage));
    registered_.push_back(name);
  }
}

void WindowBase::RemoveMessage() {
  for (MessageName name : registered_)
    MessageManager::Instance().RemoveMessageListener(name, MessageDelegate(this, &WindowBase::HandleMessage));
  // Emptied so that a later call, such as OnDestroy after a close, removes nothing twice.
  registered_.clear();
}

/*
 * Runs a window's life: Awake sets it up, ShowWindow activates it, and hiding or destroying builds
 * a callback that a Before... hook receives. In this class those hooks do nothing, so the window
 * stays active, or alive, until a derived hook runs the step.
 */
#include "ui/UIWindowBase.h"

#include "platform/engine/Log.h"

WindowID UIWindowBase::ID() const {
  if (windowID == WindowID::Invaild) engine::Log::Error("window id is ", WindowIDText(windowID));
  return windowID;
}

void UIWindowBase::VisitFields(engine::FieldVisitor& v) { v.Field("originPanel", originPanel); }

bool UIWindowBase::CanAddedToBackSeq() const {
  return windowData.navigationMode == UIWindowNavigationMode::NormalNavigation;
}

bool UIWindowBase::RefreshBackSeqData() const {
  return windowData.navigationMode == UIWindowNavigationMode::NormalNavigation;
}

void UIWindowBase::Awake() {
  gameObject()->SetActive(true);
  mTrs = gameObject();
  // The id is set first, so InitWindowOnAwake can already read ID().
  SetWindowId();
  InitWindowOnAwake();
}

void UIWindowBase::ShowWindow(ContextData contextData) {
  isLock = false;
  isShown = true;
  gameObject()->SetActive(true);
  RealShowWindow(std::move(contextData));
}

void UIWindowBase::HideWindow(Callback action) {
  BeforeHideWindow(HideObjStep());
  if (action) action();
}

void UIWindowBase::HideWindowDirectly() { BeforeHideWindow(HideObjStep()); }

void UIWindowBase::DestroyWindow() { BeforeDestroyWindow(DestroyObjectStep()); }

void UIWindowBase::HideObj() {
  isLock = false;
  isShown = false;
  gameObject()->SetActive(false);
}

UIWindowBase::Callback UIWindowBase::HideObjStep() {
  engine::Handle<UIWindowBase> self(this);
  return [self] {
    if (self) self->HideObj();
  };
}

UIWindowBase::Callback UIWindowBase::DestroyObjectStep() {
  engine::Handle<engine::GameObject> object(gameObject());
  return [object] { engine::Object::Destroy(object.Get()); };
}

void UIWindowBase::RegisterReturnLogic(std::function<bool()> hook) {
  // An empty hook just removes the old one.
  returnPreLogic.clear();
  if (hook) returnPreLogic.push_back(std::move(hook));
}

bool UIWindowBase::ExecuteReturnLogic() {
  bool result = false;
  // Runs over a copy, because a hook may call RegisterReturnLogic, which empties the vector and
  // would break the loop.
  for (auto& hook : std::vector(returnPreLogic)) result = hook();
  return result;
}

void UIWindowBase::ViewAnimationFinish() {
  if (engine::GameObject* widget = engine::GameObject::Find("AnimationWidget"))
    widget->SetLocalScale(engine::Vec3::One());
}

// UIWindowBase: a window as the window manager sees it: its id, lock and shown flags, depth
// and sorting base, back-key hook, and the show / hide / destroy entry points. Hiding and
// destroying go through Before... hooks that receive the step to run when the window is done
// (a derived window may delay it until its close animation ends). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Panel.h"
#include "ui/BaseWindowContextData.h"
#include "ui/WindowCoreData.h"
#include "ui/WindowID.h"

class UIWindowBase : public engine::Component {
 public:
  using Callback = std::function<void()>;
  using ContextData = std::shared_ptr<BaseWindowContextData>;

  // --- properties
  bool IsLock() const { return isLock; }
  void SetIsLock(bool lock) { isLock = lock; }
  bool IsShown() const { return isShown; }
  int MinDepth() const { return minDepth; }
  void SetMinDepth(int depth) { minDepth = depth; }
  int MinSortOrder() const { return minSortOrder; }
  void SetMinSortOrder(int order) { minSortOrder = order; }
  // Logs an error on every read while the id is Invaild: a template left without its id.
  WindowID ID() const;
  void SetID(WindowID id) { windowID = id; }
  WindowID PreWindowID() const { return preWindowID; }
  void SetPreWindowID(WindowID id) { preWindowID = id; }
  bool CanAddedToBackSeq() const;
  bool RefreshBackSeqData() const;

  // --- manager-facing operations
  virtual void ResetWindow() {}
  virtual void InitWindowCoreData() {}
  virtual void ShowWindow(ContextData contextData);
  // `action` runs at once; it does not wait for a close animation.
  virtual void HideWindow(Callback action);
  virtual void DestroyWindow();
  virtual void OnAddColliderBg(engine::GameObject* /*obj*/) {}
  void HideWindowDirectly();
  void HideObj();

  // --- back key
  // Replaces the hook; ExecuteReturnLogic calls it (false without one).
  void RegisterReturnLogic(std::function<bool()> hook);
  bool ExecuteReturnLogic();

  // For authored animations: resets the "AnimationWidget" object of the scene to scale 1.
  void ViewAnimationFinish();

  void VisitFields(engine::FieldVisitor& visitor) override;

  WindowCoreData windowData;
  // Multicast: every entry is called, the last result counts.
  std::vector<std::function<bool()>> returnPreLogic;

 protected:
  void Awake() override;

  virtual void SetWindowId() = 0;
  virtual void InitWindowOnAwake() {}
  virtual void RealShowWindow(ContextData /*contextData*/) {}
  virtual void BeforeHideWindow(Callback /*finish*/) {}
  virtual void BeforeDestroyWindow(Callback /*finish*/) {}

  // The hide step and the object's destruction, safe to run after the window is gone.
  Callback HideObjStep();
  Callback DestroyObjectStep();

  engine::Handle<gui::Panel> originPanel;
  bool isLock = false;
  bool isShown = false;
  WindowID windowID = WindowID::Invaild;
  WindowID preWindowID = WindowID::Invaild;
  engine::Handle<engine::GameObject> mTrs;
  int minDepth = 1;
  int minSortOrder = 1;
};

// UICenterMasterManager: the game's one window manager, a component of the start scene. It
// loads a window's template on its first show (or the first after a close), parents it under
// its layer root (normal, fixed or pop-up), lifts its panels above everything shown in that
// layer, and puts a full-screen click-blocking background under it. Game code goes through
// GameUIUtils rather than calling it. Main thread only.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "ui/DialogStack.h"
#include "ui/UIManagerBase.h"

class UICenterMasterManager : public UIManagerBase {
 public:
  static constexpr int normalWindowDepth = 2;
  static constexpr int normalWindowSort = 2;
  static constexpr int fixedWindowDepth = 100;
  static constexpr int fixedWindowSort = 100;
  static constexpr int popUpWindowDepth = 150;
  static constexpr int popUpWindowSort = 150;
  static constexpr int SortOrderBuffer = 20;

  // The manager once it has been created; null before (and after it is destroyed).
  static UICenterMasterManager* Instance() { return instance; }

  // --- windows
  void InitWindowManager() override;
  void ShowWindow(WindowID id, std::optional<ShowWindowData> showData) override;
  UIWindowBase* ReadyToShowBaseWindow(WindowID id, std::optional<ShowWindowData> showData) override;
  void HideWindow(WindowID id, Callback onComplete) override;
  void CloseWindow(WindowID wndId) override;
  bool PopNavigationWindow() override;
  void ClearAllWindow() override;
  bool HasShowWindow(WindowID wndID) const;
  // The Esc key: the top dialog closes as its close button would; false when nothing closed.
  bool CloseTopDialog() { return DialogStack::CloseTop(dicShownWindows); }
  const DialogStack& Dialogs() const { return dialogs; }
  // The layer root of a window type; UIRoot for a value outside the three layers.
  engine::GameObject* GetTargetRoot(UIWindowType type) const;
  // Renumbers the window's panels above every panel under its layer root (at least 150).
  static void AdjustTargetWindowDepthToTop(UIWindowBase* targetWindow);

  // --- panel and background helpers the manager's rules are made of
  // All panels under obj (active or not), in their depth order, get depth, depth + 1, ...
  static void SetTargetMinPanelDepth(engine::GameObject& obj, int depth);
  // Shifts the panels under obj so the lowest sorting order becomes `sorted`; particle
  // systems keep their offset from their nearest panel.
  static void SetTargetMinPanelSortedOrder(engine::GameObject& obj, int sorted);
  // The "WindowColliderBg(Cool)" object of the target, made once (see the .cpp).
  static engine::GameObject* AddColliderBgToTarget(engine::GameObject& target, const std::string& maskName,
                                                   const std::string& atlas, bool isTransparent);
  static engine::GameObject* FindDeepChild(engine::GameObject& target, const std::string& name);
  // Parents child under parent with a unit local transform.
  static void AddChildToTarget(engine::GameObject* parent, engine::GameObject& child);

  void VisitFields(engine::FieldVisitor& visitor) override;

  // Scene settings; missing layer roots are made under UIRoot at creation.
  engine::Handle<engine::GameObject> UIRoot;
  engine::Handle<engine::GameObject> UINormalWindowRoot;
  engine::Handle<engine::GameObject> UIPopUpWindowRoot;
  engine::Handle<engine::GameObject> UIFixedWidowRoot;
  // Atlas holding the dimming sprite "Mask02".
  std::string maskAtlas;

 protected:
  void Awake() override;
  void LateUpdate() override { dialogs.Refresh(dicShownWindows); }
  void OnDestroy() override;
  void InitWindowControl() override;

  void AdjustBaseWindowDepth(UIWindowBase& baseWindow);
  void AddColliderBgForWindow(UIWindowBase& baseWindow);

 private:
  static inline UICenterMasterManager* instance = nullptr;
  DialogStack dialogs;
};

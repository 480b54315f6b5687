// UIManagerBase: the generic window manager. It keeps every live window by id (loaded, shown
// or hidden), the shown subset, the back records of navigating windows, and the process-wide
// list of shown ids, most recent first. The game's manager (UICenterMasterManager) supplies
// loading, layers, depths and the click-blocking background. Main thread only.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <stack>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/NavigationData.h"
#include "ui/ShowWindowData.h"
#include "ui/UIWindowBase.h"
#include "ui/WindowID.h"

class UIManagerBase : public engine::Component {
 public:
  using Callback = std::function<void()>;
  using WindowMap = std::map<int, engine::Handle<UIWindowBase>>;

  // Most recently shown first. A hide keeps the id, so a window hidden and shown again is
  // listed twice; a close removes the first occurrence only.
  static inline std::list<WindowID> CurrentLinkedListWindowID;

  // --- windows
  // The live window's object and component; null when the id is not in control or not loaded.
  virtual engine::GameObject* GetGameWindow(WindowID id);
  virtual UIWindowBase* GetGameWindowScript(WindowID id);
  virtual void InitWindowManager();
  virtual void ShowWindow(WindowID /*id*/, std::optional<ShowWindowData> /*showData*/) {}
  virtual void ShowWindowDelay(float delayTime, WindowID id, std::optional<ShowWindowData> showData);
  virtual UIWindowBase* ReadyToShowBaseWindow(WindowID /*id*/, std::optional<ShowWindowData> /*showData*/) {
    return nullptr;
  }
  virtual void RealShowWindow(UIWindowBase* baseWindow, WindowID id, std::optional<ShowWindowData> showData);
  virtual void HideWindow(WindowID id, Callback onComplete);
  virtual void CloseWindow(WindowID id);
  // Goes back one step; true when it did.
  virtual bool PopNavigationWindow() { return false; }
  // The topmost shown window that is not Fixed; Invaild when there is none.
  virtual WindowID GetCurrentShownWindow();
  virtual void ClearAllWindow();

  bool IsWindowInControl(WindowID id) const;
  // No duplicate check.
  void AddWindowInControl(WindowID id) { managedWindowIds.push_back(id); }
  void ShowWindowForOtherWindowManager(WindowID id, std::optional<ShowWindowData> showData);
  void HideAllShownWindow(bool includeFixed);
  void ClearBackSequence();

  // --- read-only views for callers and checks
  const WindowMap& AllWindows() const { return dicAllWindows; }
  const WindowMap& ShownWindows() const { return dicShownWindows; }
  size_t BackSequenceCount() const { return backSequence.size(); }
  UIWindowBase* CurNavigationWindow() const { return curNavigationWindow.Get(); }
  UIWindowBase* LastNavigationWindow() const { return lastNavigationWindow.Get(); }

 protected:
  void Awake() override;
  virtual void InitWindowControl() = 0;
  virtual void ResetAllInControlWindows() {}
  virtual void DealWithNavigationWhenPopWindow() {}

  // --- steps shared by the managers
  void CheckDirectlyHide(WindowID id, Callback onComplete);
  bool RealPopNavigationWindow();
  // Lets a manager living on the window's own object go back first.
  bool PopUpWindowManager(UIWindowBase* baseWindow);
  void ExectuteBackSeqData(NavigationData nd);
  void ShowWindowForNavigation(WindowID id);
  void ExecuteNavigationLogic(UIWindowBase* baseWindow, const std::optional<ShowWindowData>& showData);
  void RefreshBackSequenceData(UIWindowBase* targetWindow, const std::optional<ShowWindowData>& showData);
  void CheckBackSequenceData(UIWindowBase* baseWindow);
  UIWindowBase* Shown(WindowID id) const;
  static bool IsNavigating(const UIWindowBase& window);
  static bool compareWindowFun(const UIWindowBase* left, const UIWindowBase* right);

  WindowMap dicAllWindows;
  WindowMap dicShownWindows;
  std::stack<NavigationData> backSequence;
  engine::Handle<UIWindowBase> curNavigationWindow;
  engine::Handle<UIWindowBase> lastNavigationWindow;
  bool isNeedWaitHideOver = false;
  std::vector<WindowID> managedWindowIds;
  std::vector<WindowID> listCached;
};

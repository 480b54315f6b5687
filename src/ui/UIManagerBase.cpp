/*
 * Tracks windows through showing, hiding, closing and going back. RealShowWindow enters a window
 * in dicShownWindows and the hide and close paths take it out, while dicAllWindows also keeps
 * hidden ones. For a window being opened, ExecuteNavigationLogic may hide the others and push a
 * record of them on backSequence; RealPopNavigationWindow later hides the record's window and
 * hands the record to ExectuteBackSeqData, which brings the covered windows back. Nothing here
 * adds to dicAllWindows, so a derived manager has to fill it.
 */
#include "ui/UIManagerBase.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

// The maps and the stack are members, so they exist from construction; nothing to create.
void UIManagerBase::Awake() {}

engine::GameObject* UIManagerBase::GetGameWindow(WindowID id) {
  UIWindowBase* window = GetGameWindowScript(id);
  return window ? window->gameObject() : nullptr;
}

UIWindowBase* UIManagerBase::GetGameWindowScript(WindowID id) {
  if (!IsWindowInControl(id)) return nullptr;
  auto found = dicAllWindows.find(static_cast<int>(id));
  return found == dicAllWindows.end() ? nullptr : found->second.Get();
}

// Only forgets the windows; unlike ClearAllWindow it destroys none and leaves
// CurrentLinkedListWindowID and the navigation windows alone. InitWindowControl runs last, when
// the maps are already empty.
void UIManagerBase::InitWindowManager() {
  dicAllWindows.clear();
  dicShownWindows.clear();
  ClearBackSequence();
  InitWindowControl();
}

void UIManagerBase::ShowWindowDelay(float delayTime, WindowID id, std::optional<ShowWindowData> showData) {
  Invoke([this, id, showData] { ShowWindow(id, showData); }, delayTime);
}

void UIManagerBase::RealShowWindow(UIWindowBase* baseWindow, WindowID id, std::optional<ShowWindowData> showData) {
  // Listed before its ShowWindow runs, so code in the window that asks the manager already finds
  // it shown. baseWindow must not be null.
  dicShownWindows[static_cast<int>(id)] = baseWindow;
  baseWindow->ShowWindow(showData ? showData->contextData : nullptr);
  if (IsNavigating(*baseWindow)) {
    lastNavigationWindow = curNavigationWindow;
    curNavigationWindow = baseWindow;
  }
  CurrentLinkedListWindowID.push_front(id);
}

void UIManagerBase::HideWindow(WindowID id, Callback onComplete) { CheckDirectlyHide(id, std::move(onComplete)); }

void UIManagerBase::CheckDirectlyHide(WindowID id, Callback onComplete) {
  UIWindowBase* window = IsWindowInControl(id) ? Shown(id) : nullptr;
  // An id that is not in control or not shown ends here, and onComplete is not called.
  if (!window) return;
  const int key = static_cast<int>(id);
  if (isNeedWaitHideOver) {
    if (onComplete) {
      // The window may run this callback later, so it holds the manager by handle and the id by
      // value. onComplete runs while the window is still listed in dicShownWindows; the entry goes
      // afterwards.
      engine::Handle<UIManagerBase> self(this);
      window->HideWindow([self, key, onComplete] {
        onComplete();
        if (self) self->dicShownWindows.erase(key);
      });
    } else {
      window->HideWindow(nullptr);
      dicShownWindows.erase(key);
    }
    return;
  }
  if (onComplete) onComplete();
  window->HideWindow(nullptr);
  dicShownWindows.erase(key);
}

void UIManagerBase::CloseWindow(WindowID id) {
  UIWindowBase* window = IsWindowInControl(id) ? Shown(id) : nullptr;
  if (!window) return;
  window->DestroyWindow();
  dicShownWindows.erase(static_cast<int>(id));
  dicAllWindows.erase(static_cast<int>(id));
  auto first = std::find(CurrentLinkedListWindowID.begin(), CurrentLinkedListWindowID.end(), id);
  if (first != CurrentLinkedListWindowID.end()) CurrentLinkedListWindowID.erase(first);
}

WindowID UIManagerBase::GetCurrentShownWindow() {
  std::vector<UIWindowBase*> shown;
  for (auto& [key, window] : dicShownWindows)
    if (window) shown.push_back(window.Get());
  // Sorted by rising depth and read from the back. Windows of equal depth keep the map's id order,
  // so the higher id wins: ids 4 and 7 at depth 20 give 7, and a Fixed window at 30 is passed
  // over.
  std::stable_sort(shown.begin(), shown.end(), compareWindowFun);
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if ((*it)->windowData.windowType != UIWindowType::Fixed) return (*it)->ID();
  return WindowID::Invaild;
}

void UIManagerBase::ClearAllWindow() {
  for (auto& [key, window] : dicAllWindows) {
    if (window) window->DestroyWindow();
    // The list is shared by all managers, so only the ids loaded here are removed, each with all
    // its occurrences.
    CurrentLinkedListWindowID.remove(static_cast<WindowID>(key));
  }
  dicAllWindows.clear();
  dicShownWindows.clear();
  ClearBackSequence();
  curNavigationWindow = nullptr;
  lastNavigationWindow = nullptr;
}

bool UIManagerBase::IsWindowInControl(WindowID id) const {
  return std::find(managedWindowIds.begin(), managedWindowIds.end(), id) != managedWindowIds.end();
}

void UIManagerBase::ShowWindowForOtherWindowManager(WindowID id, std::optional<ShowWindowData> showData) {
  ShowWindow(id, std::move(showData));
}

void UIManagerBase::HideAllShownWindow(bool includeFixed) {
  // Ids are collected first and erased after the loop, because erasing the entry being visited
  // would invalidate the loop's iterator.
  listCached.clear();
  for (auto& [key, window] : dicShownWindows) {
    if (!window) continue;
    if (!includeFixed && window->windowData.windowType == UIWindowType::Fixed) continue;
    listCached.push_back(static_cast<WindowID>(key));
    window->HideWindowDirectly();
  }
  for (WindowID id : listCached) dicShownWindows.erase(static_cast<int>(id));
}

void UIManagerBase::ClearBackSequence() { backSequence = {}; }

// --- back navigation

void UIManagerBase::ExecuteNavigationLogic(UIWindowBase* baseWindow, const std::optional<ShowWindowData>& showData) {
  if (IsNavigating(*baseWindow))
    RefreshBackSequenceData(baseWindow, showData);
  else if (baseWindow->windowData.showMode == UIWindowShowMode::HideOtherWindow)
    HideAllShownWindow(false);

  // This comes after the step above, so a forced clear also drops a record just pushed for this
  // window. It takes precedence over checkNavigation.
  if (baseWindow->windowData.forceClearNavigation || (showData && showData->forceClearBackSeqData))
    ClearBackSequence();
  else if (showData && showData->checkNavigation)
    CheckBackSequenceData(baseWindow);
}

void UIManagerBase::RefreshBackSequenceData(UIWindowBase* targetWindow, const std::optional<ShowWindowData>& showData) {
  // With nothing shown there is nothing to come back to, so no record is made. If only Fixed
  // windows are shown, a navigating window can still push a record with no targets.
  if (dicShownWindows.empty()) return;
  const bool hideOthers = targetWindow->windowData.showMode != UIWindowShowMode::DoNothing;
  std::vector<UIWindowBase*> covered;
  std::vector<int> removed;
  for (auto& [key, window] : dicShownWindows) {
    if (!window || window->windowData.windowType == UIWindowType::Fixed) continue;
    if (hideOthers) {
      window->HideWindowDirectly();
      removed.push_back(key);
    }
    covered.push_back(window.Get());
  }
  for (int key : removed) dicShownWindows.erase(key);

  if (!IsNavigating(*targetWindow) || (showData && showData->ignoreAddNavData)) return;
  // Lowest depth first, so that ExectuteBackSeqData reopens the windows from bottom to top and can
  // take the last as the topmost.
  std::stable_sort(covered.begin(), covered.end(), compareWindowFun);
  NavigationData record;
  record.hideTargetWindow = targetWindow;
  for (UIWindowBase* window : covered) record.backShowTargets.push_back(window->ID());
  backSequence.push(std::move(record));
}

void UIManagerBase::CheckBackSequenceData(UIWindowBase* baseWindow) {
  if (!IsNavigating(*baseWindow) || backSequence.empty()) return;
  UIWindowBase* target = backSequence.top().hideTargetWindow.Get();
  // A top record of another window means the back path does not lead from this one, so all records
  // go. A record whose window is gone is left for RealPopNavigationWindow.
  if (target && target->ID() != baseWindow->ID()) ClearBackSequence();
}

bool UIManagerBase::RealPopNavigationWindow() {
  if (backSequence.empty()) {
    UIWindowBase* current = curNavigationWindow.Get();
    if (!current) return false;
    if (PopUpWindowManager(current)) return true;
    const WindowID preWindowId = current->PreWindowID();
    if (preWindowId != WindowID::Invaild) {
      engine::Handle<UIManagerBase> self(this);
      HideWindow(current->ID(), [self, preWindowId] {
        if (self) self->ShowWindow(preWindowId, ShowWindowData{.executeNavLogic = false});
      });
    }
    return false;
  }

  // A copy, since ExectuteBackSeqData pops the stack; until the hide completes the record stays on
  // top.
  NavigationData record = backSequence.top();
  UIWindowBase* target = record.hideTargetWindow.Get();
  // A record whose window is gone has nothing left to hide; its windows come back at once.
  if (!target) {
    ExectuteBackSeqData(std::move(record));
    return true;
  }
  if (GetCurrentShownWindow() != target->ID()) return false;
  if (PopUpWindowManager(target)) return true;
  if (!Shown(target->ID())) {
    ExectuteBackSeqData(std::move(record));
  } else {
    engine::Handle<UIManagerBase> self(this);
    HideWindow(target->ID(), [self, record] {
      if (self) self->ExectuteBackSeqData(record);
    });
  }
  return true;
}

bool UIManagerBase::PopUpWindowManager(UIWindowBase* baseWindow) {
  if (!baseWindow) return false;
  auto* manager = baseWindow->gameObject()->GetComponent<UIManagerBase>();
  // Excluding this manager keeps it from calling its own PopNavigationWindow again for the same
  // window, which could recurse without end.
  if (!manager || manager == this) return false;
  return manager->PopNavigationWindow();
}

void UIManagerBase::ExectuteBackSeqData(NavigationData nd) {
  if (!backSequence.empty()) backSequence.pop();
  if (nd.backShowTargets.empty()) return;
  for (WindowID id : nd.backShowTargets) ShowWindowForNavigation(id);
  UIWindowBase* last = Shown(nd.backShowTargets.back());
  if (last && IsNavigating(*last)) {
    lastNavigationWindow = curNavigationWindow;
    curNavigationWindow = last;
  }
}

// A window closed after its record was made has no instance; it is skipped, not reloaded.
void UIManagerBase::ShowWindowForNavigation(WindowID id) {
  if (!IsWindowInControl(id) || Shown(id)) return;
  UIWindowBase* window = GetGameWindowScript(id);
  if (!window) return;
  // Bypasses RealShowWindow, so CurrentLinkedListWindowID gets no new entry and the navigation
  // handles stay as they are; ExectuteBackSeqData updates those itself.
  window->ShowWindow(nullptr);
  dicShownWindows[static_cast<int>(id)] = window;
}

// --- helpers

UIWindowBase* UIManagerBase::Shown(WindowID id) const {
  auto found = dicShownWindows.find(static_cast<int>(id));
  return found == dicShownWindows.end() ? nullptr : found->second.Get();
}

bool UIManagerBase::IsNavigating(const UIWindowBase& window) {
  return window.windowData.navigationMode == UIWindowNavigationMode::NormalNavigation;
}

bool UIManagerBase::compareWindowFun(const UIWindowBase* left, const UIWindowBase* right) {
  return left->MinDepth() - right->MinDepth() < 0;
}

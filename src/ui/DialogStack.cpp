/*
 * Finds the front pop-up afresh on each call and hides the dialogs beneath it by setting their
 * panels' alpha to zero. The only lasting state is covered_, which holds the alphas to give back.
 * Refresh covers newly hidden dialogs first, then restores those that no longer qualify.
 */
#include "ui/DialogStack.h"

#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/Pointer.h"
#include "ui/UICenterMasterManager.h"

namespace {

bool IsShownDialog(const UIWindowBase* window) {
  return window && window->IsShown() && window->gameObject()->activeInHierarchy() &&
         window->windowData.windowType == UIWindowType::PopUp;
}

// Panels draw by sorting order, then depth; the manager lifts each new dialog above the others.
bool DrawnBefore(const UIWindowBase& a, const UIWindowBase& b) {
  // Depth matters only between equal sorting orders: (2, 50) is drawn before (3, 1). On a full tie
  // Top keeps the window with the lower key.
  return std::tuple(a.MinSortOrder(), a.MinDepth()) < std::tuple(b.MinSortOrder(), b.MinDepth());
}

}  // namespace

UIWindowBase* DialogStack::Top(const WindowMap& shown) {
  UIWindowBase* top = nullptr;
  for (const auto& [key, handle] : shown) {
    UIWindowBase* window = handle.Get();
    if (IsShownDialog(window) && (!top || DrawnBefore(*top, *window))) top = window;
  }
  return top;
}

bool DialogStack::CloseTop(const WindowMap& shown) {
  UIWindowBase* top = Top(shown);
  if (!top) return false;
  // The watch-video window names its close button without the underscore.
  for (const char* name : {"_CloseBtn", "CloseBtn"})
    if (engine::GameObject* close = UICenterMasterManager::FindDeepChild(*top->gameObject(), name))
      return gui::Pointer::Activate(*close);
  // Reached only when neither name is found; otherwise the first button found decides the result.
  return false;
}

void DialogStack::Refresh(const WindowMap& shown) {
  UIWindowBase* top = Top(shown);
  const bool dims = top && top->windowData.colliderMode == UIWindowColliderMode::WithBg;
  for (const auto& [key, handle] : shown) {
    UIWindowBase* window = handle.Get();
    const bool under = dims && window != top && IsShownDialog(window);
    // Covering twice would save the zero alpha as the one to restore. The check uses the map key
    // while Cover stores under the window's ID, so the two must be equal.
    if (under && !covered_.contains(key)) Cover(*window);
  }
  for (auto it = covered_.begin(); it != covered_.end();) {
    auto found = shown.find(it->first);
    UIWindowBase* window = found == shown.end() ? nullptr : found->second.Get();
    const bool stillUnder = dims && window && window != top && IsShownDialog(window);
    if (stillUnder) {
      ++it;
    } else {
      int key = it->first;
      // Uncover erases this entry, so the iterator has to move on first.
      ++it;
      Uncover(key);
    }
  }
}

bool DialogStack::IsCovered(const UIWindowBase& window) const {
  return covered_.contains(static_cast<int>(window.ID()));
}

void DialogStack::Cover(UIWindowBase& window) {
  auto& panels = covered_[static_cast<int>(window.ID())];
  for (gui::Panel* panel : window.gameObject()->GetComponentsInChildren<gui::Panel>(true)) {
    panels.emplace_back(panel, panel->alpha());
    panel->SetAlpha(0);
  }
}

void DialogStack::Uncover(int key) {
  auto found = covered_.find(key);
  if (found == covered_.end()) return;
  for (auto& [panel, alpha] : found->second)
    if (panel) panel->SetAlpha(alpha);
  covered_.erase(found);
}

/*
 * Takes a window from its id to a layered object with its background, and closes it again.
 * ShowWindow asks ReadyToShowBaseWindow for the window and passes a non-null result to the
 * inherited RealShowWindow. In between, a live window is reused or a template copied, navigation
 * runs, and panel numbers and background are set. InitWindowManager has to come first, because the
 * layer roots it fills in are both the parents of new windows and the places searched for the
 * highest panel. The window maps and the back sequence belong to the base class.
 */
#include "ui/UICenterMasterManager.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Template.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Stretch.h"
#include "platform/gui/Widget.h"
#include "ui/GameUtility.h"
#include "ui/ResourcePool.h"
#include "ui/UIResourceDefine.h"

namespace {

void SetLayerRecursively(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (engine::GameObject* child : object.Children()) SetLayerRecursively(*child, layer);
}

// The highest depth and sorting order among the panels under root; -1 when there is none.
struct PanelMaxima {
  int depth = -1;
  int sortingOrder = -1;
};

// A null root or one without matching panels yields -1 for both values, so callers fall back to
// their layer's base number. With activeOnly, the extra test also drops disabled panels on active
// objects.
PanelMaxima MaximaUnder(const engine::GameObject* root, bool activeOnly) {
  PanelMaxima maxima;
  if (!root) return maxima;
  for (gui::Panel* panel : root->GetComponentsInChildren<gui::Panel>(!activeOnly)) {
    if (activeOnly && !panel->isActiveAndEnabled()) continue;
    maxima.depth = std::max(maxima.depth, panel->depth());
    maxima.sortingOrder = std::max(maxima.sortingOrder, panel->sortingOrder());
  }
  return maxima;
}

int NearestPanelSortingOrder(const engine::GameObject& object) {
  const gui::Panel* panel = gui::Panel::Find(object);
  return panel ? panel->sortingOrder() : 0;
}

// Particles are placed by renderer sorting order alone, so moving panels would leave them
// behind: they are made relative to their panel before the shift and absolute again after.
void OffsetParticlesByPanel(std::vector<engine::ParticleSystem*>& systems, int sign) {
  // The 100 cancels out over the two passes. With a panel at 120 and particles at 125, the first
  // pass gives 125 - 20 = 105; once the panel has moved to 170, the second gives 105 + 70 = 175,
  // still 5 above it.
  for (engine::ParticleSystem* system : systems) {
    auto& renderer = system->renderer();
    renderer.SetSortingOrder(renderer.sortingOrder() + sign * (NearestPanelSortingOrder(*system->gameObject()) - 100));
  }
}

}  // namespace

void UICenterMasterManager::Awake() {
  UIManagerBase::Awake();
  instance = this;
  InitWindowManager();
}

// The test matters when a second manager has already taken over the pointer: destroying the first
// must not clear it.
void UICenterMasterManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UICenterMasterManager::VisitFields(engine::FieldVisitor& v) {
  v.Field("UIRoot", UIRoot);
  v.Field("UINormalWindowRoot", UINormalWindowRoot);
  v.Field("UIPopUpWindowRoot", UIPopUpWindowRoot);
  v.Field("UIFixedWidowRoot", UIFixedWidowRoot);
  v.Field("maskAtlas", maskAtlas);
}

// Clearing first keeps a repeated call from listing ids twice, since AddWindowInControl checks for
// no duplicates.
void UICenterMasterManager::InitWindowControl() {
  managedWindowIds.clear();
  for (const auto& [id, name] : UIResourceDefine::windowTemplatePath()) AddWindowInControl(id);
}

void UICenterMasterManager::InitWindowManager() {
  UIManagerBase::InitWindowManager();
  isNeedWaitHideOver = true;
  engine::GameObject* root = UIRoot.Get();
  if (!root) {
    engine::Log::Error("[UICenterMasterManager] UIRoot is not set; windows stay at the scene's top level.");
    return;
  }
  root->SetKeepAcrossSceneLoads();
  // Fills only an empty slot, so a root assigned in the scene stays as it is and a second
  // initialisation creates nothing new. Only the fixed and pop-up roots take over UIRoot's layer.
  auto makeRoot = [root](engine::Handle<engine::GameObject>& slot, const char* name, bool takeLayer) {
    if (slot) return;
    engine::GameObject* made = engine::GameObject::Create(name);
    AddChildToTarget(root, *made);
    if (takeLayer) SetLayerRecursively(*made, root->layer());
    slot = made;
  };
  makeRoot(UIFixedWidowRoot, "UIFixedWidowRoot", true);
  makeRoot(UIPopUpWindowRoot, "UIPopUpWindowRoot", true);
  makeRoot(UINormalWindowRoot, "UINormalWindowRoot", false);
}

void UICenterMasterManager::ShowWindow(WindowID id, std::optional<ShowWindowData> showData) {
  // The show data is copied into the preparation call and moved only once that has returned, so
  // both steps see it whole. A null window ends the show without further action.
  if (UIWindowBase* window = ReadyToShowBaseWindow(id, showData)) RealShowWindow(window, id, std::move(showData));
}

UIWindowBase* UICenterMasterManager::ReadyToShowBaseWindow(WindowID id, std::optional<ShowWindowData> showData) {
  // A window already shown counts as nothing to do: it is not reset, gets no new depth and leaves
  // the navigation records alone.
  if (!IsWindowInControl(id) || Shown(id)) return nullptr;
  UIWindowBase* window = GetGameWindowScript(id);
  bool newAdded = false;
  if (!window) {
    const auto& table = UIResourceDefine::windowTemplatePath();
    if (auto entry = table.find(id); entry != table.end()) {
      auto windowTemplate = ResourcePool::Instance().GetItemTemplate(UIResourceDefine::UITemplatePath + entry->second);
      if (windowTemplate) {
        engine::GameObject* copy = engine::Instantiate(*windowTemplate);
        copy->SetActive(true);
        window = copy->GetComponent<UIWindowBase>();
        // A template carrying another window's id is left where it is, unregistered.
        if (window && window->ID() != id) return nullptr;
        // Registering under the id lets the next show find this copy through GetGameWindowScript
        // instead of loading another.
        if (window) {
          AddChildToTarget(GetTargetRoot(window->windowData.windowType), *copy);
          dicAllWindows[static_cast<int>(id)] = window;
        }
      }
    }
    newAdded = true;
  }
  if (!window) {
    engine::Log::Error("[window instance is null.]", WindowIDText(id));
    return nullptr;
  }
  // A window that was only hidden keeps its state when shown again, unless the caller forces a
  // reset.
  if (newAdded || (showData && showData->forceResetWindow)) window->ResetWindow();
  // Missing show data means navigation runs; only data with executeNavLogic off skips it.
  if (!showData || showData->executeNavLogic) ExecuteNavigationLogic(window, showData);
  AdjustBaseWindowDepth(*window);
  AddColliderBgForWindow(*window);
  return window;
}

void UICenterMasterManager::HideWindow(WindowID id, Callback onComplete) {
  CheckDirectlyHide(id, std::move(onComplete));
}

void UICenterMasterManager::CloseWindow(WindowID wndId) {
  UIWindowBase* window = IsWindowInControl(wndId) ? Shown(wndId) : nullptr;
  if (!window) return;
  // Closing the window that the newest back record names as its hide target becomes a step back,
  // so the previous windows can return. The pop's result is ignored: if the window's return hook
  // takes over, the ordinary close does not follow.
  if (!backSequence.empty() && backSequence.top().hideTargetWindow.Get() == window) {
    PopNavigationWindow();
    return;
  }
  UIManagerBase::CloseWindow(wndId);
}

bool UICenterMasterManager::PopNavigationWindow() {
  // A hook that returns true has handled the step itself, so nothing is popped and the caller gets
  // false.
  if (UIWindowBase* current = curNavigationWindow.Get();
      current && !current->returnPreLogic.empty() && current->ExecuteReturnLogic())
    return false;
  return RealPopNavigationWindow();
}

void UICenterMasterManager::ClearAllWindow() { UIManagerBase::ClearAllWindow(); }

bool UICenterMasterManager::HasShowWindow(WindowID wndID) const { return Shown(wndID) != nullptr; }

engine::GameObject* UICenterMasterManager::GetTargetRoot(UIWindowType type) const {
  switch (type) {
    case UIWindowType::Normal: return UINormalWindowRoot.Get();
    case UIWindowType::PopUp: return UIPopUpWindowRoot.Get();
    case UIWindowType::Fixed: return UIFixedWidowRoot.Get();
  }
  return UIRoot.Get();
}

void UICenterMasterManager::AdjustBaseWindowDepth(UIWindowBase& baseWindow) {
  int depth = 1;
  int sortingOrder = 1;
  int base = 0;
  const engine::GameObject* root = nullptr;
  switch (baseWindow.windowData.windowType) {
    case UIWindowType::Normal: base = normalWindowDepth, root = UINormalWindowRoot.Get(); break;
    case UIWindowType::Fixed: base = fixedWindowDepth, root = UIFixedWidowRoot.Get(); break;
    case UIWindowType::PopUp: base = popUpWindowDepth, root = UIPopUpWindowRoot.Get(); break;
  }
  // A type outside the three layers keeps depth and order 1. Otherwise, normal panels reaching
  // depth 7 and order 22 give max(8, 2) = 8 and max(42, 2) = 42. With no active panel there, the
  // results are max(0, 2) = 2 and max(19, 2) = 19. The window is already under the root, so its
  // own active panels count too.
  if (base > 0) {
    const PanelMaxima maxima = MaximaUnder(root, true);
    depth = std::max(maxima.depth + 1, base);
    sortingOrder = std::max(maxima.sortingOrder + SortOrderBuffer, base);
  }
  // The comparison is with the numbers stored at the last adjustment, not with the panels
  // themselves.
  if (depth != baseWindow.MinDepth()) SetTargetMinPanelDepth(*baseWindow.gameObject(), depth);
  if (sortingOrder != baseWindow.MinSortOrder()) SetTargetMinPanelSortedOrder(*baseWindow.gameObject(), sortingOrder);
  baseWindow.SetMinDepth(depth);
  baseWindow.SetMinSortOrder(sortingOrder);
}

// Mode None returns without calling the window's hook, while a value outside the enum calls it
// with null.
void UICenterMasterManager::AddColliderBgForWindow(UIWindowBase& baseWindow) {
  switch (baseWindow.windowData.colliderMode) {
    case UIWindowColliderMode::None: return;
    case UIWindowColliderMode::Normal:
    case UIWindowColliderMode::WithBg: {
      const bool transparent = baseWindow.windowData.colliderMode == UIWindowColliderMode::Normal;
      baseWindow.OnAddColliderBg(AddColliderBgToTarget(*baseWindow.gameObject(), "Mask02", maskAtlas, transparent));
      return;
    }
  }
  baseWindow.OnAddColliderBg(nullptr);
}

void UICenterMasterManager::AdjustTargetWindowDepthToTop(UIWindowBase* targetWindow) {
  if (!targetWindow) return;
  const engine::GameObject* root =
      instance ? instance->GetTargetRoot(targetWindow->windowData.windowType) : targetWindow->gameObject()->Parent();
  // Unlike AdjustBaseWindowDepth, this counts inactive panels, and the window's own as well:
  // panels at 150 to 152 on top move to 153 to 155. Sorting orders stay unchanged.
  const int depth = std::max(MaximaUnder(root, false).depth + 1, popUpWindowDepth);
  SetTargetMinPanelDepth(*targetWindow->gameObject(), depth);
  targetWindow->SetMinDepth(depth);
}

void UICenterMasterManager::SetTargetMinPanelDepth(engine::GameObject& obj, int depth) {
  auto panels = obj.GetComponentsInChildren<gui::Panel>(true);
  // Stable sorting keeps panels of equal depth in the order found. Depths 5, 5, 9 started at 20
  // become 20, 21, 22, so ties and gaps disappear.
  std::stable_sort(panels.begin(), panels.end(), [](auto* a, auto* b) { return a->depth() < b->depth(); });
  for (gui::Panel* panel : panels) panel->SetDepth(depth++);
}

void UICenterMasterManager::SetTargetMinPanelSortedOrder(engine::GameObject& obj, int sorted) {
  auto systems = obj.GetComponentsInChildren<engine::ParticleSystem>(true);
  std::stable_sort(systems.begin(), systems.end(),
                   [](auto* a, auto* b) { return a->renderer().sortingOrder() < b->renderer().sortingOrder(); });
  OffsetParticlesByPanel(systems, -1);
  auto panels = obj.GetComponentsInChildren<gui::Panel>(true);
  std::stable_sort(panels.begin(), panels.end(),
                   [](auto* a, auto* b) { return a->sortingOrder() < b->sortingOrder(); });
  if (!panels.empty()) {
    // One common shift preserves the gaps: orders 3 and 5 with a target of 40 become 40 and 42.
    // The particle passes must stay on either side of this step, as each reads the panels' current
    // order.
    const int shift = sorted - panels.front()->sortingOrder();
    for (gui::Panel* panel : panels) panel->SetSortingOrder(panel->sortingOrder() + shift);
  }
  OffsetParticlesByPanel(systems, +1);
}

// The background sits under the window's lowest panel at depth -5, below all the window's own
// widgets, and spreads past the screen: a click anywhere that misses the window lands on it.
engine::GameObject* UICenterMasterManager::AddColliderBgToTarget(engine::GameObject& target,
                                                                 const std::string& maskName, const std::string& atlas,
                                                                 bool isTransparent) {
  engine::GameObject* windowBg = FindDeepChild(target, "WindowBg");
  if (!windowBg) {
    windowBg = engine::GameObject::Create("WindowBg");
    auto panels = target.GetComponentsInChildren<gui::Panel>(true);
    auto lowest =
        std::min_element(panels.begin(), panels.end(), [](auto* a, auto* b) { return a->depth() < b->depth(); });
    AddChildToTarget(lowest == panels.end() ? &target : (*lowest)->gameObject(), *windowBg);
  }
  engine::GameObject* colliderBg = FindDeepChild(target, "WindowColliderBg(Cool)");
  // An existing background is returned untouched, so mask, atlas and transparency matter only when
  // it is first made.
  if (colliderBg) return colliderBg;

  colliderBg = engine::GameObject::Create("WindowColliderBg(Cool)");
  AddChildToTarget(windowBg, *colliderBg);
  gui::Widget* widget = nullptr;
  if (isTransparent) {
    widget = colliderBg->AddComponent<gui::Widget>();
  } else {
    auto* sprite = colliderBg->AddComponent<gui::Sprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(maskName);
    widget = sprite;
  }
  auto* stretch = colliderBg->AddComponent<gui::Stretch>();
  stretch->SetStyle(gui::StretchStyle::Both);
  stretch->SetRelativeSize({1.5f, 1.5f});
  stretch->Apply();
  widget->SetDepth(-5);
  widget->SetAlpha(0.6f);
  colliderBg->AddComponent<gui::BoxCollider>();
  return colliderBg;
}

engine::GameObject* UICenterMasterManager::FindDeepChild(engine::GameObject& target, const std::string& name) {
  return GameUtility::FindDeepChild(&target, name);
}

void UICenterMasterManager::AddChildToTarget(engine::GameObject* parent, engine::GameObject& child) {
  GameUtility::AddChildToTarget(parent, &child);
}

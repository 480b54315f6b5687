/*
 * Passes window requests to the manager and follows shows and closes with a bus message.
 * ShowWindow is just another name for ToShowWindow. Close and hide first ask HasShowWindow, which
 * also covers a scene without a manager.
 */
#include "ui/GameUIUtils.h"

#include "ui/MessageManager.h"
#include "ui/UICenterMasterManager.h"

namespace {

// Parents are stored before their children, and assignment overwrites, so of two objects with one
// name the map keeps the one visited last.
void Collect(engine::GameObject& object, std::map<std::string, engine::GameObject*>& found) {
  found[object.Name()] = &object;
  for (engine::GameObject* child : object.Children()) Collect(*child, found);
}

}  // namespace

void GameUIUtils::ShowWindow(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData) {
  ToShowWindow(windowID, std::move(contextData));
}

void GameUIUtils::ToShowWindow(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData) {
  std::optional<ShowWindowData> showData;
  // Without context data the manager receives an empty optional, not a ShowWindowData holding
  // null.
  if (contextData) showData = ShowWindowData{.contextData = std::move(contextData)};
  if (auto* manager = UICenterMasterManager::Instance()) manager->ShowWindow(windowID, std::move(showData));
  MessageManager::Instance().SendMessage(MessageName::OnWindowShow, {windowID});
}

void GameUIUtils::CloseWindow(WindowID windowID) {
  if (!HasShowWindow(windowID)) return;
  // HasShowWindow returned true, so the instance is not null here.
  UICenterMasterManager::Instance()->CloseWindow(windowID);
  MessageManager::Instance().SendMessage(MessageName::OnWindowClose, {windowID});
}

// Unlike CloseWindow, hiding sends no bus message.
void GameUIUtils::HideWindow(WindowID windowID) {
  if (!HasShowWindow(windowID)) return;
  UICenterMasterManager::Instance()->HideWindow(windowID, nullptr);
}

bool GameUIUtils::HasShowWindow(WindowID windowID) {
  auto* manager = UICenterMasterManager::Instance();
  return manager && manager->HasShowWindow(windowID);
}

WindowID GameUIUtils::GetCurrentTopWindow() {
  const auto& shown = UIManagerBase::CurrentLinkedListWindowID;
  return shown.empty() ? WindowID::Invaild : shown.front();
}

std::map<std::string, engine::GameObject*> GameUIUtils::CollectAllSceneObjects(engine::GameObject& root) {
  std::map<std::string, engine::GameObject*> found;
  Collect(root, found);
  return found;
}

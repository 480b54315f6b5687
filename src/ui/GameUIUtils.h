// GameUIUtils: how game code opens and closes windows. It forwards to the window manager and
// announces OnWindowShow (after every show request, even one that showed nothing) and
// OnWindowClose (only after a real close) on the message bus, with the window id as the only
// parameter. Without a manager in the scene, requests do nothing but the announcement.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "ui/BaseWindowContextData.h"
#include "ui/WindowID.h"

class GameUIUtils {
 public:
  static void ShowWindow(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData = nullptr);
  static void ToShowWindow(WindowID windowID, std::shared_ptr<BaseWindowContextData> contextData = nullptr);
  static void CloseWindow(WindowID windowID);
  static void HideWindow(WindowID windowID);
  static bool HasShowWindow(WindowID windowID);
  // The most recently shown window still listed; Invaild when none is.
  static WindowID GetCurrentTopWindow();
  // Every object of the tree by name, depth first; a later object of the same name wins.
  static std::map<std::string, engine::GameObject*> CollectAllSceneObjects(engine::GameObject& root);
};

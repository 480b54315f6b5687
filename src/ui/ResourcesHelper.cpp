/*
 * Finds the pop-up root by name, searching again once the held object is gone or pending destroy.
 */
#include "ui/ResourcesHelper.h"

engine::GameObject* ResourcesHelper::UIPopUpWindowRoot() {
  static engine::Handle<engine::GameObject> root;
  if (!root.Get() || root->IsPendingDestroy()) root = engine::GameObject::Find("UIPopUpWindowRoot");
  return root.Get();
}

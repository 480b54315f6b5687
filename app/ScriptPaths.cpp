/*
 * Finds the object a script's path names, by searching the live object tree afresh on each call.
 * Resolve splits off the window name, looks it up with FindWindow, and passes what remains to
 * Anywhere for a single name or to Exact for a longer path. A failed search returns a null object
 * with a sentence that lists what is there instead, so a script's author can correct the path.
 */
#include "ScriptPaths.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/gui/Root.h"

namespace ScriptPaths {

namespace {

// An object waiting to be destroyed can still be in its parent's list, so being active is not
// enough.
bool IsOpen(const engine::GameObject& object) { return object.activeInHierarchy() && !object.IsPendingDestroy(); }

using engine::Text::Quoted;

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The second search, which takes in inactive objects, serves only the message.
Found Anywhere(engine::GameObject& window, std::string_view name) {
  if (engine::GameObject* found = window.FindDescendant(name, false)) return {found, {}};
  const engine::GameObject* hidden = window.FindDescendant(name, true);
  return {nullptr, "window " + Quoted(window.Name()) + " has no active object named " + Quoted(name) +
                       (hidden ? " (" + Quoted(hidden->Path()) + " is inactive)" : "")};
}

Found Exact(engine::GameObject& window, std::string_view rest) {
  engine::GameObject* current = &window;
  std::string walked = window.Name();
  while (!rest.empty()) {
    // At the last name slash is npos, so substr takes all that is left and rest becomes empty,
    // which ends the loop.
    size_t slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    engine::GameObject* next = nullptr;
    std::vector<std::string> children;
    for (engine::GameObject* child : current->Children()) {
      // Inactive children stay in the list for the message; those being destroyed do not.
      if (child->IsPendingDestroy()) continue;
      // Of siblings sharing the name, the first active one (an inactive one only to say so).
      if (child->Name() == name && (!next || (IsOpen(*child) && !IsOpen(*next)))) next = child;
      children.push_back(child->Name());
    }
    if (!next)
      return {nullptr, Quoted(walked) + " has no child " + Quoted(name) +
                           (children.empty() ? " (it has no children)" : " (children: " + Listed(children) + ")")};
    walked.append(1, '/').append(name);
    // Checked at each step, so the message names the first inactive object on the way, not the
    // last one in the path.
    if (!IsOpen(*next)) return {nullptr, Quoted(walked) + " is inactive"};
    current = next;
  }
  return {current, {}};
}

}  // namespace

// With two open windows of the same name, the first in the roots' order wins.
engine::GameObject* FindWindow(std::string_view name) {
  for (gui::Root* root : gui::Root::ActiveRoots())
    for (engine::GameObject* child : root->gameObject()->Children())
      if (child->Name() == name && IsOpen(*child)) return child;
  return nullptr;
}

std::string NoWindow(std::string_view name) {
  std::vector<std::string> open = OpenWindowNames();
  return "no window " + Quoted(name) + " is open" +
         (open.empty() ? " (no window is)" : " (open: " + Listed(open) + ")");
}

std::vector<std::string> OpenWindowNames() {
  std::vector<std::string> names;
  for (gui::Root* root : gui::Root::ActiveRoots())
    for (engine::GameObject* child : root->gameObject()->Children())
      if (IsOpen(*child)) names.push_back(child->Name());
  return names;
}

Found Resolve(std::string_view path) {
  size_t slash = path.find('/');
  std::string_view windowName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  engine::GameObject* window = FindWindow(windowName);
  if (!window) return {nullptr, NoWindow(windowName)};
  if (rest.empty()) return {window, {}};
  // A trailing slash picks the exact walk: "ShopView/Buy" searches the whole window, while
  // "ShopView/Buy/" accepts only a direct child. "ShopView/" alone has already given the window
  // itself.
  return rest.find('/') == std::string_view::npos ? Anywhere(*window, rest) : Exact(*window, rest);
}

}  // namespace ScriptPaths

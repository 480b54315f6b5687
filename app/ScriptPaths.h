// ScriptPaths: how a script names what it clicks and expects. A window is an active object
// directly under an active UI root, found by name (the window manager opens windows as such
// objects). A path is "Window", "Window/child/grandchild" (exact, active objects only), or
// "Window/Name" for the first active object of that name anywhere in the window (depth-first,
// as the windows' own name maps search).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace ScriptPaths {

// The object found, or the reason there is none (a sentence naming what is there instead).
struct Found {
  engine::GameObject* object = nullptr;
  std::string problem;
};

engine::GameObject* FindWindow(std::string_view name);
// The names of the open windows, in the roots' order.
std::vector<std::string> OpenWindowNames();
// "no window "ShopView" is open (open: MainView)".
std::string NoWindow(std::string_view name);
Found Resolve(std::string_view path);

}  // namespace ScriptPaths

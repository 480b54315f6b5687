// Template: a stored tree of objects (a prefab), read from JSON under the assets folder
// ("Windows/MainView" is assets/Windows/MainView.json) or captured from a live tree.
// Instantiate builds a fresh copy: objects, transforms, flags, components with their
// serialized fields and references, and only then wakes it (Awake and OnEnable run once the
// whole tree and its references are in place).
//
// Node shape: {"name", "active", "layer", "position", "rotation", "scale",
//              "components": [{"type", "enabled", "fields": {...}}], "children": [...]}.
// Every member but "name" is optional. A reference field holds the path of its object from
// the template's root ("Panel/_CloseBtn"; "." is the root itself; null is no object).
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Template {
 public:
  ~Template();
  Template(Template&&) noexcept;
  Template& operator=(Template&&) noexcept;

  // Throws TemplateError when the text is not a template (the message names the source).
  static std::shared_ptr<Template> Parse(std::string_view json, std::string source = "template");
  // The live tree under `root`, as a template.
  static std::shared_ptr<Template> Capture(const GameObject& root);

  // For Resources::Load<Template>.
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<Template> Read(const std::filesystem::path& file);

  const std::string& Name() const;
  const std::string& Source() const { return source_; }
  std::string ToJson(int indent = 2) const;

 private:
  friend GameObject* Instantiate(const Template& original, GameObject* parent);
  struct Tree;
  Template(std::unique_ptr<Tree> tree, std::string source);

  std::unique_ptr<Tree> tree_;
  std::string source_;
};

// A fresh copy of the template under `parent` (or at the root of the scene).
GameObject* Instantiate(const Template& original, GameObject* parent = nullptr);
// A fresh copy of a live tree; references inside the tree point into the copy.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace engine

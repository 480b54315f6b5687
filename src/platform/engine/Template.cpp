/*
 * Turns JSON text into trees of game objects, and live trees back into JSON. Parsed text is
 * checked for shape first; building then walks it three times: one pass creates objects and
 * components under an inactive root, one reads plain values, and one binds references, which need
 * the whole tree to exist. The root gets its own active flag last, so components wake with their
 * fields filled. Capturing walks a live tree and calls the same VisitFields on its components,
 * with a visitor that writes where the other reads. Copying a live object is a capture followed by
 * a build.
 */
#include "platform/engine/Template.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace engine {

using nlohmann::json;

struct Template::Tree {
  json root;
};

namespace {

// --- value conversions

json ToJson(Vec2 v) { return json::array({v.x, v.y}); }
json ToJson(Vec3 v) { return json::array({v.x, v.y, v.z}); }
json ToJson(Color c) { return json::array({c.r, c.g, c.b, c.a}); }

// Returns false on a wrong shape and throws a json exception on an item that is not a number.
// Either way v keeps its value, since the braces are evaluated before the assignment.
bool FromJson(const json& j, Vec2& v) {
  if (!j.is_array() || j.size() != 2) return false;
  v = {j[0].get<float>(), j[1].get<float>()};
  return true;
}
bool FromJson(const json& j, Vec3& v) {
  if (!j.is_array() || j.size() != 3) return false;
  v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}
// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool FromJson(const json& j, Color& c) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
  }
  if (!j.is_string()) return false;
  std::string text = j.get<std::string>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  std::array<float, 4> parts{1, 1, 1, 1};
  // Pair i starts at 1 + 2 * i. For "#FF8000" the pairs at 1, 3 and 5 give 1, 128 / 255 = 0.502
  // and 0; index 7 is the end, so alpha stays 1.
  for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    unsigned value = 0;
    auto digits = std::string_view(text).substr(1 + 2 * i, 2);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
    // from_chars stops at the first character that is no hex digit and still reports success for
    // "1G", so the end is compared as well.
    if (error != std::errc() || end != digits.data() + 2) return false;
    parts[i] = value / 255.0f;
  }
  c = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

// Path of `target` from `root`: "." for the root, empty when the target is outside.
std::string RelativePath(const GameObject& root, const GameObject* target) {
  if (!target) return {};
  if (target == &root) return ".";
  std::string path;
  // Climbs from the target and puts each name in front: "_CloseBtn", then "Panel/_CloseBtn". The
  // root's own name is left out; running past the top without meeting the root means the target
  // lies outside.
  for (const GameObject* o = target; o; o = o->Parent()) {
    if (o == &root) return path;
    path = path.empty() ? o->Name() : o->Name() + "/" + path;
  }
  return {};
}

GameObject* ResolvePath(GameObject& root, const std::string& path) {
  return path == "." ? &root : root.FindChild(path);
}

// --- reading fields

class FieldReader final : public FieldVisitor {
 public:
  // Each component is visited once per pass, and Find hides the fields of the other pass, so a
  // visit touches either plain values or references.
  enum class Pass { Values, References };
  // The reader keeps references to the fields and the root, so both must outlive it.
  FieldReader(const json& fields, Pass pass, GameObject& root, std::string context)
      : fields_(fields), pass_(pass), root_(root), context_(std::move(context)) {}

  using FieldVisitor::Field;
  void Field(std::string_view name, bool& v) override { Value(name, v); }
  void Field(std::string_view name, int32_t& v) override { Value(name, v); }
  void Field(std::string_view name, int64_t& v) override { Value(name, v); }
  void Field(std::string_view name, float& v) override { Value(name, v); }
  void Field(std::string_view name, double& v) override { Value(name, v); }
  void Field(std::string_view name, std::string& v) override { Value(name, v); }
  void Field(std::string_view name, Vec2& v) override { Shaped(name, v); }
  void Field(std::string_view name, Vec3& v) override { Shaped(name, v); }
  void Field(std::string_view name, Color& v) override { Shaped(name, v); }
  void Field(std::string_view name, std::vector<std::string>& v) override { Value(name, v); }
  void Field(std::string_view name, std::vector<int32_t>& v) override { Value(name, v); }
  void Field(std::string_view name, std::vector<float>& v) override { Value(name, v); }

 protected:
  void Reference(std::string_view name, ReferenceSlot& slot) override {
    const json* j = Find(name, Pass::References);
    if (!j) return;
    // An explicit null clears the reference, while an absent field leaves the slot as the
    // component set it.
    if (j->is_null()) {
      slot.Bind(nullptr);
    } else if (!j->is_string()) {
      Mismatch(name);
    } else {
      BindOne(name, j->get<std::string>(), [&](GameObject* o) { return slot.Bind(o); });
    }
  }
  void References(std::string_view name, ReferenceListSlot& slot) override {
    const json* j = Find(name, Pass::References);
    if (!j) return;
    if (!j->is_array()) return Mismatch(name);
    // Sized before binding so that list positions match the JSON: ["A", null, "B"] binds slots 0
    // and 2. The writer stores null for a missing target, and such items are passed over without a
    // warning.
    slot.Resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      const json& item = (*j)[i];
      if (item.is_string()) BindOne(name, item.get<std::string>(), [&](GameObject* o) { return slot.Bind(i, o); });
    }
  }

 private:
  // Null covers a field of the other pass, fields that are not an object, and an absent name;
  // callers then leave the member alone.
  const json* Find(std::string_view name, Pass pass) const {
    if (pass != pass_ || !fields_.is_object()) return nullptr;
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &*it;
  }
  template <class T>
  void Value(std::string_view name, T& value) {
    const json* j = Find(name, Pass::Values);
    if (!j) return;
    try {
      // A failed conversion throws before the assignment, so the default survives. Numbers convert
      // between kinds: 3.7 read into an int32_t becomes 3.
      value = j->get<T>();
    } catch (const json::exception&) {
      Mismatch(name);
    }
  }
  template <class T>
  void Shaped(std::string_view name, T& value) {
    const json* j = Find(name, Pass::Values);
    if (!j) return;
    try {
      if (FromJson(*j, value)) return;
    } catch (const json::exception&) {
    }
    // Reached both when FromJson rejects the shape and when an item in it is not a number.
    Mismatch(name);
  }
  template <class BindFn>
  void BindOne(std::string_view name, const std::string& path, BindFn bind) {
    GameObject* target = ResolvePath(root_, path);
    if (!target) {
      Log::Warning(context_, ": field ", name, " refers to '", path, "', which is not in the template");
    } else if (!bind(target)) {
      Log::Warning(context_, ": field ", name, " refers to '", path, "', which lacks the field's component");
    }
  }
  void Mismatch(std::string_view name) {
    Log::Warning(context_, ": field ", name, " has a value of the wrong kind; the default stays");
  }

  const json& fields_;
  Pass pass_;
  GameObject& root_;
  std::string context_;
};

// --- writing fields

class FieldWriter final : public FieldVisitor {
 public:
  FieldWriter(json& out, const GameObject& root) : out_(out), root_(root) {}

  using FieldVisitor::Field;
  void Field(std::string_view name, bool& v) override { Put(name, v); }
  void Field(std::string_view name, int32_t& v) override { Put(name, v); }
  void Field(std::string_view name, int64_t& v) override { Put(name, v); }
  void Field(std::string_view name, float& v) override { Put(name, v); }
  void Field(std::string_view name, double& v) override { Put(name, v); }
  void Field(std::string_view name, std::string& v) override { Put(name, v); }
  void Field(std::string_view name, Vec2& v) override { Put(name, ToJson(v)); }
  void Field(std::string_view name, Vec3& v) override { Put(name, ToJson(v)); }
  void Field(std::string_view name, Color& v) override { Put(name, ToJson(v)); }
  void Field(std::string_view name, std::vector<std::string>& v) override { Put(name, v); }
  void Field(std::string_view name, std::vector<int32_t>& v) override { Put(name, v); }
  void Field(std::string_view name, std::vector<float>& v) override { Put(name, v); }

 protected:
  void Reference(std::string_view name, ReferenceSlot& slot) override { Put(name, PathOf(name, slot.Target())); }
  void References(std::string_view name, ReferenceListSlot& slot) override {
    json list = json::array();
    for (size_t i = 0; i < slot.Size(); ++i) list.push_back(PathOf(name, slot.Target(i)));
    Put(name, std::move(list));
  }

 private:
  template <class T>
  void Put(std::string_view name, T&& value) {
    // Fields passed by name are copied, so the live component keeps its values; temporaries are
    // moved.
    out_[std::string(name)] = std::forward<T>(value);
  }
  // An empty path means either no target or one outside the tree; the target itself tells them
  // apart, and the second case is logged. Both become JSON null, which FieldReader reads back as a
  // cleared reference.
  json PathOf(std::string_view name, const GameObject* target) {
    std::string path = RelativePath(root_, target);
    if (!path.empty()) return path;
    if (target)
      Log::Warning("capturing '", root_.Name(), "': field ", name, " refers to '", target->Path(),
                   "', outside the captured tree; it is stored as no object");
    return nullptr;
  }

  json& out_;
  const GameObject& root_;
};

// --- trees

void CheckNode(const json& node, const std::string& source, const std::string& where) {
  // The later passes index "name", "type" and the lists without testing them again, so they rely
  // on this check. The node is const, and operator[] on a const object requires the key to exist:
  // contains must come first.
  if (!node.is_object()) throw TemplateError(source + ": " + where + " is not an object");
  if (!node.contains("name") || !node["name"].is_string())
    throw TemplateError(source + ": " + where + " has no \"name\" text");
  if (node.contains("components")) {
    if (!node["components"].is_array()) throw TemplateError(source + ": " + where + ".components is not a list");
    for (const auto& c : node["components"])
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw TemplateError(source + ": " + where + " has a component without a \"type\" text");
  }
  if (node.contains("children")) {
    if (!node["children"].is_array()) throw TemplateError(source + ": " + where + ".children is not a list");
    // The location grows with the depth, so an error names its node, as in
    // "root.children[2].children[0]".
    for (size_t i = 0; i < node["children"].size(); ++i)
      CheckNode(node["children"][i], source, where + ".children[" + std::to_string(i) + "]");
  }
}

// First pass: objects, transforms, components and their plain fields; every object inactive
// (the root) so that nothing wakes before references are bound.
GameObject* BuildNode(const json& node, GameObject* parent, bool isRoot, const std::string& source) {
  GameObject* object = GameObject::Create(node["name"].get<std::string>(), parent);
  bool active = node.value("active", true);
  // Must precede adding components, which could otherwise wake with default fields. Active
  // descendants keep their own flag and stay dormant because the root is inactive.
  if (isRoot || !active) object->SetActive(false);
  object->SetLayer(node.value("layer", 0));
  Vec3 v;
  // A list of the wrong length is ignored and the new object's own transform stays.
  if (node.contains("position") && FromJson(node["position"], v)) object->SetLocalPosition(v);
  if (node.contains("rotation") && FromJson(node["rotation"], v)) object->SetLocalEulerAngles(v);
  if (node.contains("scale") && FromJson(node["scale"], v)) object->SetLocalScale(v);
  if (node.contains("components")) {
    for (const auto& entry : node["components"]) {
      std::string type = entry["type"].get<std::string>();
      Component* component = ComponentRegistry::Create(*object, type);
      if (!component) {
        Log::Error(source, ": object '", object->Name(), "' has a component of unknown type '", type, "'");
        // The object is still built without this component; ReadFields skips the same entries to
        // stay in step.
        continue;
      }
      component->SetEnabled(entry.value("enabled", true));
    }
  }
  if (node.contains("children"))
    for (const auto& child : node["children"]) BuildNode(child, object, false, source);
  return object;
}

// Second and third passes walk the JSON and the built tree side by side.
void ReadFields(const json& node, GameObject& object, GameObject& root, FieldReader::Pass pass,
                const std::string& source) {
  if (node.contains("components")) {
    std::vector<Component*> components = object.Components();
    // Moves forward through the live components, which may include some the JSON does not list.
    // With entries A, B and components A, X, B, entry A takes 0, then B steps over X and takes 2.
    // Repeated types pair up in order.
    size_t next = 0;
    for (const auto& entry : node["components"]) {
      std::string type = entry["type"].get<std::string>();
      if (!ComponentRegistry::IsRegistered(type)) continue;  // skipped when building
      while (next < components.size() && ComponentRegistry::NameOf(*components[next]) != type) ++next;
      if (next == components.size()) break;
      // Static because the reader holds a reference to it. Both sides of the conditional are const
      // json lvalues, so no temporary is made that would dangle.
      static const json kNoFields = json::object();
      FieldReader reader(entry.contains("fields") ? entry["fields"] : kNoFields, pass, root,
                         source + ": " + object.Name() + "/" + type);
      components[next++]->VisitFields(reader);
    }
  }
  // Children pair by index, which works because BuildNode creates them in JSON order. The root is
  // passed on unchanged, as reference paths start there and not at the parent.
  if (node.contains("children"))
    for (size_t i = 0; i < node["children"].size() && i < static_cast<size_t>(object.ChildCount()); ++i)
      ReadFields(node["children"][i], *object.Child(i), root, pass, source);
}

// Members equal to what BuildNode would give anyway (active, layer 0, zero position and rotation,
// unit scale) are left out, so the two functions must agree on defaults.
json CaptureNode(const GameObject& object, const GameObject& root) {
  json node;
  node["name"] = object.Name();
  if (!object.activeSelf()) node["active"] = false;
  if (object.layer() != 0) node["layer"] = object.layer();
  if (object.localPosition() != Vec3{}) node["position"] = ToJson(object.localPosition());
  if (object.localEulerAngles() != Vec3{}) node["rotation"] = ToJson(object.localEulerAngles());
  if (object.localScale() != Vec3::One()) node["scale"] = ToJson(object.localScale());
  json components = json::array();
  for (Component* component : object.Components()) {
    std::string_view type = ComponentRegistry::NameOf(*component);
    if (type.empty()) {
      Log::Warning("capturing '", root.Name(), "': a component of '", object.Name(),
                   "' has no registered type and is left out");
      continue;
    }
    json entry{{"type", std::string(type)}};
    if (!component->enabled()) entry["enabled"] = false;
    json fields = json::object();
    FieldWriter writer(fields, root);
    component->VisitFields(writer);
    if (!fields.empty()) entry["fields"] = std::move(fields);
    components.push_back(std::move(entry));
  }
  if (!components.empty()) node["components"] = std::move(components);
  json children = json::array();
  // A child waiting for destruction is still listed by its parent, but must not come back in a
  // copy.
  for (GameObject* child : object.Children())
    if (!child->IsPendingDestroy()) children.push_back(CaptureNode(*child, root));
  if (!children.empty()) node["children"] = std::move(children);
  return node;
}

}  // namespace

Template::Template(std::unique_ptr<Tree> tree, std::string source)
    : tree_(std::move(tree)), source_(std::move(source)) {}
// The destructor and moves are defaulted here because unique_ptr needs the complete Tree to delete
// it.
Template::~Template() = default;
Template::Template(Template&&) noexcept = default;
Template& Template::operator=(Template&&) noexcept = default;

std::shared_ptr<Template> Template::Parse(std::string_view text, std::string source) {
  auto tree = std::make_unique<Tree>();
  try {
    tree->root = json::parse(text);
  } catch (const json::exception& e) {
    // Rethrown as TemplateError, so bad syntax and a bad shape reach the caller as one type.
    throw TemplateError(source + ": not valid JSON: " + e.what());
  }
  CheckNode(tree->root, source, "root");
  // The constructor is private, which rules out make_shared. The source is moved only now, after
  // the check has used it for its messages.
  return std::shared_ptr<Template>(new Template(std::move(tree), std::move(source)));
}

std::shared_ptr<Template> Template::Capture(const GameObject& root) {
  auto tree = std::make_unique<Tree>();
  tree->root = CaptureNode(root, root);
  return std::shared_ptr<Template>(new Template(std::move(tree), "capture of " + root.Name()));
}

std::span<const std::string_view> Template::Extensions() {
  // Static, since the returned span points into it after the call.
  static constexpr std::array<std::string_view, 1> kExtensions{".json"};
  return kExtensions;
}

// Failures leave as exceptions; Resources catches them, reports the file and returns null.
std::shared_ptr<Template> Template::Read(const std::filesystem::path& file) {
  return Parse(ReadFileText(file), file.string());
}

// CheckNode or CaptureNode has ensured the text is there. The reference points into the tree, and
// a moved-from Template has none to ask.
const std::string& Template::Name() const { return tree_->root["name"].get_ref<const std::string&>(); }

std::string Template::ToJson(int indent) const { return tree_->root.dump(indent); }

GameObject* Instantiate(const Template& original, GameObject* parent) {
  const json& root = original.tree_->root;
  GameObject* object = BuildNode(root, parent, true, original.Source());
  // Values come before references, and both before activation, so Awake sees a finished tree.
  ReadFields(root, *object, *object, FieldReader::Pass::Values, original.Source());
  ReadFields(root, *object, *object, FieldReader::Pass::References, original.Source());
  // A template stored as inactive stays asleep until someone activates the copy.
  object->SetActive(root.value("active", true));
  return object;
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
  // The temporary template lives until the call returns. Going through JSON means that
  // unregistered components are lost and references to objects outside the original tree come out
  // null.
  return Instantiate(*Template::Capture(original), parent);
}

}  // namespace engine

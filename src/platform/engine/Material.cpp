/*
 * Reads materials from JSON and serves their named properties. Load goes through the Resources
 * cache, which uses MaterialAsset::Read to turn a file into a Material by way of Parse. Parse
 * checks the type of each field it knows and throws MaterialError on the first wrong one, so a
 * caller gets a complete material or none. Floats and vectors live in separate maps, and the
 * getters fall back to the caller's value when a name is absent.
 */
#include "platform/engine/Material.h"

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>

#include "platform/engine/Resources.h"

namespace engine {

namespace {

// The resource kind behind Material::Load. The cache of Resources holds read-only assets;
// a material asset is meant to be changed in place by its users, so the kind wraps it.
struct MaterialAsset {
  // Constness of the wrapper does not reach through this pointer: a const MaterialAsset still
  // gives out a Material that can be changed.
  std::shared_ptr<Material> material;

  static std::span<const std::string_view> Extensions() {
    // Static storage is needed because the returned span only points at the array.
    static constexpr std::array<std::string_view, 1> kExtensions{".json"};
    return kExtensions;
  }
  static std::shared_ptr<MaterialAsset> Read(const std::filesystem::path& file) {
    auto material = std::make_shared<Material>(Material::Parse(ReadFileText(file)));
    // A material without a name takes the file's: Cash_1.json becomes "Cash_1".
    if (material->name().empty()) material->SetName(file.stem().string());
    return std::make_shared<MaterialAsset>(MaterialAsset{std::move(material)});
  }
};

float Number(const nlohmann::json& value, std::string_view what) {
  if (!value.is_number()) throw MaterialError(std::string(what) + " is not a number");
  return value.get<float>();
}

std::string Text(const nlohmann::json& value, std::string_view what) {
  if (!value.is_string()) throw MaterialError(std::string(what) + " is not a text");
  return value.get<std::string>();
}

// A vector is written as an array of up to four numbers; missing ones are 0.
Vec4 VectorOf(const nlohmann::json& value, const std::string& what) {
  // Longer arrays have to be refused before the loop, which writes into four slots. [1, 2] gives
  // 1, 2, 0, 0, and an empty array gives four zeros.
  if (!value.is_array() || value.size() > 4) throw MaterialError(what + " is not an array of up to four numbers");
  std::array<float, 4> v{};
  for (size_t i = 0; i < value.size(); ++i) v[i] = Number(value[i], what);
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace

std::shared_ptr<Material> Material::Load(std::string_view path) {
  std::shared_ptr<const MaterialAsset> asset = Resources::LoadFromCurrent<MaterialAsset>(path);
  return asset ? asset->material : nullptr;
}

Material Material::Parse(std::string_view json) {
  // With exceptions switched off, malformed text comes back as a discarded value, so it is
  // reported as a MaterialError like the other failures.
  nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw MaterialError("a material is a JSON object");
  Material material;
  // Absent fields keep their defaults and unknown ones are ignored, but a field that is present
  // with the wrong type, null included, throws.
  if (root.contains("name")) material.name_ = Text(root["name"], "name");
  if (root.contains("shader")) material.shaderName_ = Text(root["shader"], "shader");
  if (root.contains("mainTexture")) material.mainTexture_ = Text(root["mainTexture"], "mainTexture");
  if (root.contains("renderQueue")) {
    // Only a number written as an integer passes: 3000 does, 3000.0 does not.
    if (!root["renderQueue"].is_number_integer()) throw MaterialError("renderQueue is not a whole number");
    material.renderQueue_ = root["renderQueue"].get<int>();
  }
  if (root.contains("floats")) {
    if (!root["floats"].is_object()) throw MaterialError("floats is not an object");
    for (const auto& [property, value] : root["floats"].items())
      material.floats_[property] = Number(value, "float " + property);
  }
  if (root.contains("vectors")) {
    if (!root["vectors"].is_object()) throw MaterialError("vectors is not an object");
    for (const auto& [property, value] : root["vectors"].items())
      material.vectors_[property] = VectorOf(value, "vector " + property);
  }
  return material;
}

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

// The map compares string_view keys directly, so a std::string is built only when the property is
// new. A vector of the same name is left untouched.
void Material::SetFloat(std::string_view property, float value) {
  if (auto it = floats_.find(property); it != floats_.end())
    it->second = value;
  else
    floats_.emplace(std::string(property), value);
}

Vec4 Material::GetVector(std::string_view property, Vec4 fallback) const {
  auto it = vectors_.find(property);
  return it == vectors_.end() ? fallback : it->second;
}

void Material::SetVector(std::string_view property, Vec4 value) {
  if (auto it = vectors_.find(property); it != vectors_.end())
    it->second = value;
  else
    vectors_.emplace(std::string(property), value);
}

}  // namespace engine

// Material: how something is drawn: the shader the game names ("UI/Sprite/Gray",
// "Custom/ScrollClipAdditive", ...), the texture it draws from, a render queue, and the named
// float and vector properties its shader reads ("_FlowLightOffset", "_Area"). The engine only
// keeps the values; the UI toolkit gives the named shaders and properties their looks.
// A material loaded by path is the asset itself, shared by everyone who loads it (a change
// shows wherever it is used); copy it for an instance of your own. Main thread only.
//
// File form, a JSON file under the assets (the game keeps its materials in assets/Material/):
//   {"shader": "Custom/Gray", "mainTexture": "Atlas/Common", "renderQueue": 3000,
//    "floats": {"_IsOpenFlowLight": 0}, "vectors": {"_Area": [-540, -960, 540, 960]}}
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Four floats: a shader's vector property (an area as x0, y0, x1, y1, a colour as r, g, b, a).
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(Vec4, Vec4) = default;
};

// A material text that is not a material: names what is wrong.
class MaterialError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Material {
 public:
  static constexpr int kDefaultRenderQueue = 3000;

  Material() = default;
  explicit Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

  // --- loading
  // The material asset at a resource path ("Materials/Cash_1"), loaded once per engine and
  // then shared; null when there is none or it is unreadable (the latter logged).
  static std::shared_ptr<Material> Load(std::string_view path);
  // Reads the file form; throws MaterialError when the text is not a material.
  static Material Parse(std::string_view json);

  // --- what it is
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shaderName() const { return shaderName_; }
  void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }
  // What it draws from, as a resource path ("Atlas/Common", "Textures/Glow"); may be empty.
  const std::string& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::string texture) { mainTexture_ = std::move(texture); }
  // Kept for the game's own ordering of effect materials; the toolkit orders by sorting order.
  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  // --- properties
  bool HasFloat(std::string_view property) const { return floats_.contains(property); }
  float GetFloat(std::string_view property, float fallback = 0) const;
  void SetFloat(std::string_view property, float value);
  bool HasVector(std::string_view property) const { return vectors_.contains(property); }
  Vec4 GetVector(std::string_view property, Vec4 fallback = {}) const;
  void SetVector(std::string_view property, Vec4 value);
  // A float or a vector of that name.
  bool HasProperty(std::string_view property) const { return HasFloat(property) || HasVector(property); }

 private:
  std::string name_;
  std::string shaderName_;
  std::string mainTexture_;
  int renderQueue_ = kDefaultRenderQueue;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> vectors_;
};

}  // namespace engine

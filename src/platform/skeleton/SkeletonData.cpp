/*
 * Builds a SkeletonData from JSON text in one pass: bones first, then slots, then animations,
 * because the later parts name bones and are stored with bone indices. The reader's checks end in
 * Fail, which throws SkeletonDataError with the source and the place in the file. The half-built
 * data belongs to the reader and goes away with it, so a caller gets a finished SkeletonData or an
 * exception. The Find methods serve both the reader, for duplicates and references, and users of
 * the finished data.
 */
#include "platform/skeleton/SkeletonData.h"

#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"

namespace skeleton {

using json = nlohmann::json;

// The base class is initialised before the members, so the message is built from both strings
// before they are moved from.
SkeletonDataError::SkeletonDataError(std::string source, std::string reason)
    : std::runtime_error(source + ": " + reason), source_(std::move(source)), reason_(std::move(reason)) {}

// Reads the file's JSON into a SkeletonData, throwing at the first thing it cannot use.
class SkeletonDataReader {
 public:
  explicit SkeletonDataReader(std::string source) : source_(std::move(source)) {}

  std::shared_ptr<SkeletonData> Read(std::string_view text) {
    // The false turns off the parser's exceptions; bad text comes back as a discarded value, which
    // the next check reports with the source.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) Fail("not valid JSON");
    if (!root.is_object()) Fail("the top level is not an object");
    // The constructor is private and only this friend class may call it, so std::make_unique would
    // not compile here.
    data_.reset(new SkeletonData());
    data_->source_ = source_;
    data_->atlas_ = String(root, "atlas", "the skeleton", "");
    // Bones are the one required member. Slots and animations may be absent, but when present they
    // must have the right type.
    ReadBones(Member(root, "bones", "the skeleton", json::value_t::array));
    if (root.contains("slots")) ReadSlots(Member(root, "slots", "the skeleton", json::value_t::array));
    if (root.contains("animations")) ReadAnimations(Member(root, "animations", "the skeleton", json::value_t::object));
    // Ownership passes from the unique_ptr to a shared_ptr, leaving the reader empty, so one
    // reader serves one Read.
    return std::move(data_);
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const { throw SkeletonDataError(source_, reason); }

  // Finds a required member and checks its type, failing otherwise. The result refers into `node`,
  // which must outlive it.
  const json& Member(const json& node, const char* key, const std::string& where, json::value_t type) const {
    auto it = node.find(key);
    if (it == node.end()) Fail(where + " has no \"" + key + "\"");
    // The parser gives 2 and -2 integer types, not number_float, so asking for number_float
    // accepts every kind of number.
    bool fits = it->type() == type || (type == json::value_t::number_float && it->is_number());
    if (!fits) Fail(where + ": \"" + key + "\" has the wrong type");
    return *it;
  }
  // The fallback covers only an absent key; a key that is present with null or a string fails in
  // Member.
  float Number(const json& node, const char* key, const std::string& where, float fallback) const {
    if (!node.contains(key)) return fallback;
    const json& value = Member(node, key, where, json::value_t::number_float);
    auto number = value.get<double>();
    if (!std::isfinite(number)) Fail(where + ": \"" + key + "\" is not a finite number");
    return static_cast<float>(number);
  }
  std::string String(const json& node, const char* key, const std::string& where, std::string fallback) const {
    if (!node.contains(key)) return fallback;
    return Member(node, key, where, json::value_t::string).get<std::string>();
  }
  // A missing name and an empty one both fail. Lookups rely on this: an empty reference can never
  // match a bone.
  std::string Name(const json& node, const std::string& where) const {
    std::string name = String(node, "name", where, "");
    if (name.empty()) Fail(where + " has no name");
    return name;
  }

  void ReadBones(const json& bones) {
    if (bones.empty()) Fail("the skeleton has no bones");
    for (size_t i = 0; i < bones.size(); ++i) {
      const json& node = bones[i];
      std::string where = "bone " + std::to_string(i);
      if (!node.is_object()) Fail(where + " is not an object");
      BoneData bone;
      bone.name = Name(node, where);
      where = "bone '" + bone.name + "'";
      // Checked before the bone is added, so it cannot find itself.
      if (data_->FindBone(bone.name) >= 0) Fail(where + " is defined twice");
      if (node.contains("parent")) {
        std::string parent = String(node, "parent", where, "");
        // Only bones already read can be found, so a bone naming itself or a later one is rejected
        // and the hierarchy cannot hold a cycle. With "hip" at index 0, a following "leg" with
        // parent "hip" gets parent 0. Leaving the key out makes a root (-1), while an explicit
        // empty parent fails.
        bone.parent = data_->FindBone(parent);
        if (bone.parent < 0) Fail(where + " names parent '" + parent + "', which is not an earlier bone");
      }
      bone.x = Number(node, "x", where, 0);
      bone.y = Number(node, "y", where, 0);
      bone.rotation = Number(node, "rotation", where, 0);
      bone.scaleX = Number(node, "scaleX", where, 1);
      bone.scaleY = Number(node, "scaleY", where, 1);
      bone.length = Number(node, "length", where, 0);
      data_->bones_.push_back(std::move(bone));
    }
  }

  // Reads two hex digits per channel. "#80FF00" gives 128/255 (about 0.5), 1 and 0, and alpha
  // keeps its initial 1 because no digits are given for it.
  engine::Color Colour(const json& node, const std::string& where) const {
    std::string text = String(node, "color", where, "#FFFFFF");
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    // The loop below relies on these two lengths: both leave complete digit pairs after the '#',
    // and at most four channels.
    if (text.size() != 7 && text.size() != 9) Fail(where + ": colour '" + text + "' is not #RRGGBB or #RRGGBBAA");
    std::array<float, 4> channels{1, 1, 1, 1};
    for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
      int high = hex(text[c * 2 + 1]), low = hex(text[c * 2 + 2]);
      if (text[0] != '#' || high < 0 || low < 0) Fail(where + ": colour '" + text + "' is not #RRGGBB or #RRGGBBAA");
      channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
  }

  void ReadSlots(const json& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
      const json& node = slots[i];
      std::string where = "slot " + std::to_string(i);
      if (!node.is_object()) Fail(where + " is not an object");
      SlotData slot;
      slot.name = Name(node, where);
      where = "slot '" + slot.name + "'";
      if (data_->FindSlot(slot.name) >= 0) Fail(where + " is defined twice");
      std::string bone = String(node, "bone", where, "");
      // A slot without a "bone" key looks up the empty name and so fails too; every stored slot
      // has a valid bone index.
      slot.bone = data_->FindBone(bone);
      if (slot.bone < 0) Fail(where + " is on bone '" + bone + "', which does not exist");
      slot.sprite = String(node, "sprite", where, "");
      slot.x = Number(node, "x", where, 0);
      slot.y = Number(node, "y", where, 0);
      slot.rotation = Number(node, "rotation", where, 0);
      slot.width = Number(node, "width", where, 0);
      slot.height = Number(node, "height", where, 0);
      if (slot.width < 0 || slot.height < 0) Fail(where + " has a negative size");
      slot.color = Colour(node, where);
      data_->slots_.push_back(std::move(slot));
    }
  }

  // An absent curve and "linear" both return a default KeyCurve, whose type is Linear. The check
  // for the key must come first, since operator[] on a const json object requires the key to
  // exist.
  KeyCurve Curve(const json& key, const std::string& where) const {
    if (!key.contains("curve")) return {};
    const json& curve = key["curve"];
    if (curve == "linear") return {};
    if (curve == "stepped") return {CurveType::Stepped};
    if (!curve.is_array() || curve.size() != 4) Fail(where + ": a curve is \"linear\", \"stepped\" or four numbers");
    std::array<float, 4> p{};
    for (size_t i = 0; i < 4; ++i) {
      if (!curve[i].is_number()) Fail(where + ": a bezier curve takes four numbers");
      p[i] = curve[i].get<float>();
    }
    // KeyCurve::Apply bisects on x and needs it to rise steadily, hence the limit. The y values
    // are free, so [0.3, -0.5, 0.7, 1.5] is accepted and its progress may leave 0..1.
    if (p[0] < 0 || p[0] > 1 || p[2] < 0 || p[2] > 1) Fail(where + ": a bezier's control x must lie within 0..1");
    return KeyCurve::Bezier(p[0], p[1], p[2], p[3]);
  }

  BoneTimeline Timeline(const json& keys, int bone, TimelineProperty property, const std::string& where) {
    if (!keys.is_array() || keys.empty()) Fail(where + " needs a list of at least one key");
    BoneTimeline timeline{bone, property, {}};
    // A component left out of a key takes the neutral value: a scale key with only "y": 2 keeps x
    // at 1, and a translate key with only "y" has x at 0.
    float fallback = property == TimelineProperty::Scale ? 1.0f : 0.0f;
    for (size_t i = 0; i < keys.size(); ++i) {
      const json& node = keys[i];
      std::string at = where + ", key " + std::to_string(i);
      if (!node.is_object()) Fail(at + " is not an object");
      Keyframe key;
      key.time = Number(node, "time", at, 0);
      if (key.time < 0) Fail(at + " has a negative time");
      // Equal times are refused as well, so neighbouring keys always have a span greater than zero
      // between them: 0, 0.5, 0.5 fails at key 2.
      if (!timeline.keys.empty() && key.time <= timeline.keys.back().time) Fail(at + ": key times must increase");
      if (property == TimelineProperty::Rotate) {
        // A rotation uses only the first component of the value; the second is a filler.
        key.value = {Number(node, "angle", at, 0), 0};
      } else {
        key.value = {Number(node, "x", at, fallback), Number(node, "y", at, fallback)};
      }
      key.curve = Curve(node, at);
      timeline.keys.push_back(key);
    }
    return timeline;
  }

  void ReadAnimations(const json& animations) {
    // A json object keeps its members sorted by key, so animations are stored in name order and
    // not in file order.
    for (const auto& [name, node] : animations.items()) {
      std::string where = "animation '" + name + "'";
      if (!node.is_object()) Fail(where + " is not an object");
      std::vector<BoneTimeline> timelines;
      float last = 0;
      if (node.contains("bones")) {
        for (const auto& [boneName, properties] : Member(node, "bones", where, json::value_t::object).items()) {
          std::string at = where + ", bone '" + boneName + "'";
          int bone = data_->FindBone(boneName);
          if (bone < 0) Fail(at + " does not exist");
          if (!properties.is_object()) Fail(at + " is not an object");
          for (const auto& [property, keys] : properties.items()) {
            static const std::map<std::string, TimelineProperty> kProperties{{"rotate", TimelineProperty::Rotate},
                                                                             {"translate", TimelineProperty::Translate},
                                                                             {"scale", TimelineProperty::Scale}};
            auto found = kProperties.find(property);
            if (found == kProperties.end()) Fail(at + " has an unknown timeline '" + property + "'");
            timelines.push_back(Timeline(keys, bone, found->second, at + ", " + property));
            // Timeline refuses empty lists and times that do not increase, so back() exists and is
            // the timeline's latest key. Timelines ending at 0.8 and 1.2 leave `last` at 1.2.
            last = std::max(last, timelines.back().keys.back().time);
          }
        }
      }
      // A duration given in the file wins even when it is shorter than the last key; without one
      // the latest key decides, or 0 when there are no timelines.
      float duration = Number(node, "duration", where, last);
      if (duration < 0) Fail(where + " has a negative duration");
      data_->animations_.emplace_back(name, duration, std::move(timelines));
    }
  }

  std::string source_;
  std::unique_ptr<SkeletonData> data_;
};

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view json, std::string source) {
  return SkeletonDataReader(std::move(source)).Read(json);
}

std::span<const std::string_view> SkeletonData::Extensions() {
  // Static storage keeps the array alive after the return, as the span only points to it.
  static constexpr std::array<std::string_view, 1> kExtensions{".skel.json"};
  return kExtensions;
}

std::shared_ptr<SkeletonData> SkeletonData::Read(const std::filesystem::path& file) {
  // The path becomes the source, so parse errors name the file.
  return Parse(engine::ReadFileText(file), file.string());
}

// A linear search. While the file is being read it sees only the bones added so far, which
// ReadBones depends on.
int SkeletonData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer refers into this object's own list, so it is valid only as long as the SkeletonData
// lives.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const Animation& animation : animations_)
    if (animation.Name() == name) return &animation;
  return nullptr;
}

}  // namespace skeleton

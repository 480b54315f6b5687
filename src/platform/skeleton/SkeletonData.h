// SkeletonData: the shared, read-only description of a figure: bones in a hierarchy (each
// after its parent), slots in draw order (back to front) whose attachment is a sprite of one
// atlas, and named animations. Read from JSON ("Animation/Skinny_1" is the file
// assets/Animation/Skinny_1.skel.json, so that the figure's object template can share the
// name); many posed Skeletons may use one SkeletonData.
//
// File shape (lengths in units, angles in degrees counter-clockwise, y up):
//   {"atlas": "Figure_Male",
//    "bones": [{"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}],
//    "slots": [{"name", "bone", "sprite", "x", "y", "rotation", "width", "height", "color"}],
//    "animations": {"exercise": {"duration": 1, "bones": {"<bone>": {
//        "rotate":    [{"time", "angle", "curve"}],
//        "translate": [{"time", "x", "y", "curve"}],
//        "scale":     [{"time", "x", "y", "curve"}]}}}}}
// A curve is "linear" (the default), "stepped" or [cx1, cy1, cx2, cy2] (a bezier). A slot's
// x, y and rotation place the sprite's centre in its bone's space; width and height default to
// the sprite's own size; color is "#RRGGBB" or "#RRGGBBAA" and tints the sprite.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/skeleton/Animation.h"

namespace skeleton {

// A skeleton file that cannot be used: which file, and why.
class SkeletonDataError : public std::runtime_error {
 public:
  SkeletonDataError(std::string source, std::string reason);
  const std::string& Source() const { return source_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string source_;
  std::string reason_;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for a root
  float x = 0, y = 0;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
  float length = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string sprite;  // empty: the slot shows nothing
  float x = 0, y = 0, rotation = 0;
  float width = 0, height = 0;  // 0: the sprite's own size
  engine::Color color;
};

class SkeletonData {
 public:
  // Throws SkeletonDataError naming `source` when the text is not a usable skeleton.
  static std::shared_ptr<SkeletonData> Parse(std::string_view json, std::string source = "skeleton");

  // For Resources::Load<SkeletonData>.
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<SkeletonData> Read(const std::filesystem::path& file);

  const std::string& Source() const { return source_; }
  const std::string& AtlasName() const { return atlas_; }
  const std::vector<BoneData>& Bones() const { return bones_; }
  const std::vector<SlotData>& Slots() const { return slots_; }
  const std::vector<Animation>& Animations() const { return animations_; }

  // Index of the bone or slot of that name; -1 when there is none.
  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  // Null when there is no animation of that name.
  const Animation* FindAnimation(std::string_view name) const;

 private:
  friend class SkeletonDataReader;
  SkeletonData() = default;

  std::string source_;
  std::string atlas_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<Animation> animations_;
};

}  // namespace skeleton

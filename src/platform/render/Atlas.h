// Atlas: a folder of SVG sprites, assets/Atlas/<atlas>/<sprite>.svg, each with an optional
// <sprite>.json beside it: {"border": {"left", "bottom", "right", "top"}, "size": [w, h]}.
// Sizes and borders are in UI units (an SVG pixel is one unit). This holds what the sprites are;
// the canvas rasterises a sprite at the size it is shown and caches the pixels.
// Loaded atlases live for the rest of the process, so sprite pointers stay valid.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/SvgDocument.h"

namespace render {

// Slice borders in UI units: the parts of a sliced sprite that keep their size.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsEmpty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
  friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

struct AtlasSprite {
  std::string name;
  engine::Vec2 size;
  SpriteBorder border;
  SvgDocument image;
};

class Atlas {
 public:
  // Every sprite of the folder; null when the folder does not exist. A sprite whose file is
  // not a usable SVG is left out with a log line.
  static std::shared_ptr<const Atlas> Load(const std::filesystem::path& folder);
  // The atlas "Name" (or "Atlas/Name") of the current engine's assets, loaded once.
  static std::shared_ptr<const Atlas> Find(std::string_view name);

  const std::string& Name() const { return name_; }
  const std::filesystem::path& Folder() const { return folder_; }
  // Null when the atlas has no sprite of that name.
  const AtlasSprite* FindSprite(std::string_view sprite) const;
  std::vector<std::string> SpriteNames() const;

 private:
  Atlas(std::string name, std::filesystem::path folder) : name_(std::move(name)), folder_(std::move(folder)) {}

  std::string name_;
  std::filesystem::path folder_;
  std::map<std::string, AtlasSprite, std::less<>> sprites_;
};

}  // namespace render

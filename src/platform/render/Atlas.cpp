/*
 * Turns a folder of SVG files into a map of named sprites and keeps each atlas loaded through Find
 * for the rest of the process. Find checks the name, then looks in a table under a lock and calls
 * Load only on a miss. Load parses each image and lets the JSON beside it set the border and
 * override the size. An image that cannot be parsed is logged and skipped, so one bad file does
 * not cost the rest.
 */
#include "platform/render/Atlas.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace render {

namespace {

using json = nlohmann::json;

// Reads the metadata beside a sprite into it; a broken file is reported and ignored.
void ReadSpriteMetadata(const std::filesystem::path& file, AtlasSprite& sprite) {
  try {
    json meta = json::parse(engine::ReadFileText(file));
    if (meta.contains("border")) {
      const json& b = meta["border"];
      // Sides left out count as zero, so {"left": 4} gives 4, 0, 0, 0.
      sprite.border = {b.value("left", 0.0f), b.value("bottom", 0.0f), b.value("right", 0.0f), b.value("top", 0.0f)};
    }
    if (meta.contains("size")) {
      const json& s = meta["size"];
      sprite.size = {s.at(0).get<float>(), s.at(1).get<float>()};
    }
  } catch (const std::exception& e) {
    engine::Log::Error("sprite metadata ", file.string(), " could not be read: ", e.what());
  }
}

}  // namespace

std::shared_ptr<const Atlas> Atlas::Load(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return nullptr;
  // The constructor is private, so make_shared could not call it.
  std::shared_ptr<Atlas> atlas(new Atlas(folder.filename().string(), folder));
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path& file = entry.path();
    if (file.extension() != ".svg" || !entry.is_regular_file(error)) continue;
    std::optional<SvgDocument> image;
    try {
      image = SvgDocument::Parse(engine::ReadFileText(file));
    } catch (const std::exception& e) {
      engine::Log::Error("sprite ", file.string(), " could not be read: ", e.what());
      continue;
    }
    if (!image) {
      engine::Log::Error("sprite ", file.string(), " is not an SVG image with a size");
      continue;
    }
    // Braces evaluate left to right, so Size is read before the image is moved out.
    AtlasSprite sprite{file.stem().string(), image->Size(), {}, std::move(*image)};
    std::filesystem::path meta = file;
    meta.replace_extension(".json");
    if (std::filesystem::is_regular_file(meta, error)) ReadSpriteMetadata(meta, sprite);
    atlas->sprites_.emplace(sprite.name, std::move(sprite));
  }
  return atlas;
}

std::shared_ptr<const Atlas> Atlas::Find(std::string_view name) {
  if (name.starts_with("Atlas/")) name.remove_prefix(6);
  std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute()) return nullptr;
  // Refusing ".." keeps the name from climbing out of the Atlas folder.
  for (const auto& part : relative)
    if (part == "..") return nullptr;
  std::filesystem::path folder = engine::Application::assetsPath() / "Atlas" / relative;

  // Keyed by folder, so engines with different asset folders (tests) do not mix.
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<const Atlas>> loaded;
  // Held while loading too, so two threads asking for one atlas do not both parse it.
  std::lock_guard lock(mutex);
  if (auto it = loaded.find(folder); it != loaded.end()) return it->second;
  std::shared_ptr<const Atlas> atlas = Load(folder);
  // A missing folder is not remembered and is looked for again next time.
  if (atlas) loaded.emplace(folder, atlas);
  return atlas;
}

const AtlasSprite* Atlas::FindSprite(std::string_view sprite) const {
  auto it = sprites_.find(sprite);
  return it == sprites_.end() ? nullptr : &it->second;
}

// Names come out sorted, as the map keeps them.
std::vector<std::string> Atlas::SpriteNames() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  return names;
}

}  // namespace render

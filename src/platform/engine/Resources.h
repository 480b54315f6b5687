// Resources: assets addressed by the game's own paths ("CSV/base_config", "Windows/MainView")
// and found under the assets folder by kind. A kind T says where to look and how to read:
//   static std::span<const std::string_view> Extensions();   // tried in order
//   static std::shared_ptr<T> Read(const std::filesystem::path& file);  // may throw
// Loaded assets are cached per kind and path. A missing or unreadable asset is null: the
// caller logs it in its own words (the game has fixed texts for those lines).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine {

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  template <class T>
  std::shared_ptr<const T> Load(std::string_view path) {
    auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
    std::filesystem::path file = Resolve(path, T::Extensions());
    if (file.empty()) return nullptr;
    std::shared_ptr<const T> asset = ReadGuarded<T>(file);
    if (asset) cache_[key] = asset;
    return asset;
  }

  // The file for a resource path, or empty when there is none (or the path leaves the folder).
  std::filesystem::path Resolve(std::string_view path, std::span<const std::string_view> extensions) const;
  const std::filesystem::path& Root() const { return root_; }
  void UnloadAll() { cache_.clear(); }

  // Shorthand for the current engine's resources.
  template <class T>
  static std::shared_ptr<const T> LoadFromCurrent(std::string_view path);

 private:
  template <class T>
  static std::shared_ptr<const T> ReadGuarded(const std::filesystem::path& file) {
    try {
      return T::Read(file);
    } catch (const std::exception& e) {
      ReportUnreadable(file, e.what());
      return nullptr;
    }
  }
  static void ReportUnreadable(const std::filesystem::path& file, const char* why);

  std::filesystem::path root_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

// A text file: tables, JSON records, plain text.
class TextAsset {
 public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<TextAsset> Read(const std::filesystem::path& file);

 private:
  std::string text_;
};

// Reads a whole file into a string; throws std::runtime_error naming the file on failure.
std::string ReadFileText(const std::filesystem::path& file);

}  // namespace engine

#include "platform/engine/Engine.h"

namespace engine {
template <class T>
std::shared_ptr<const T> Resources::LoadFromCurrent(std::string_view path) {
  return Engine::Current().GetResources().Load<T>(path);
}
}  // namespace engine

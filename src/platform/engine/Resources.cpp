/*
 * Finds the file behind a resource path by trying extensions in turn under the root folder, and
 * reads whole files into memory. Not finding one gives an empty path, while a failed read throws,
 * through TextAsset::Read as well.
 */
#include "platform/engine/Resources.h"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace engine {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::Resolve(std::string_view path, std::span<const std::string_view> extensions) const {
  std::filesystem::path relative(path);
  // Resource paths are relative and stay inside the assets folder.
  if (path.empty() || relative.is_absolute()) return {};
  // Refuses every "..", even in "a/../b", which would stay inside.
  for (const auto& part : relative)
    if (part == "..") return {};
  std::error_code error;
  for (std::string_view extension : extensions) {
    std::filesystem::path file = root_ / relative;
    // Appends rather than replaces: "a.b" with ".txt" becomes "a.b.txt".
    file += std::string(extension);
    if (std::filesystem::is_regular_file(file, error)) return file;
  }
  return {};
}

void Resources::ReportUnreadable(const std::filesystem::path& file, const char* why) {
  Log::Error("resource file ", file.string(), " could not be read: ", why);
}

std::span<const std::string_view> TextAsset::Extensions() {
  // Resolve takes the first match, so with a.txt and a.json both present, "a" gives a.txt.
  static constexpr std::array<std::string_view, 5> kExtensions{".txt", ".csv", ".json", ".bytes", ""};
  return kExtensions;
}

std::shared_ptr<TextAsset> TextAsset::Read(const std::filesystem::path& file) {
  return std::make_shared<TextAsset>(ReadFileText(file));
}

std::string ReadFileText(const std::filesystem::path& file) {
  // Binary mode keeps line endings as they are.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return text.str();
}

}  // namespace engine

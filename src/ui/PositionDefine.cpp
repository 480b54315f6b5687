/*
 * Turns a JSON file into a shared point list, all or nothing: one malformed point rejects the
 * whole file.
 */
#include "ui/PositionDefine.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Resources.h"

std::span<const std::string_view> PositionDefine::Extensions() {
  // Static because the returned span only points at this array.
  static constexpr std::array<std::string_view, 1> kExtensions{".json"};
  return kExtensions;
}

std::shared_ptr<PositionDefine> PositionDefine::Read(const std::filesystem::path& file) {
  auto fail = [&] { return std::runtime_error(file.string() + " is not a position list"); };
  // With exceptions off, broken JSON gives a discarded value, which fails the object check below.
  nlohmann::json root = nlohmann::json::parse(engine::ReadFileText(file), nullptr, false);
  if (!root.is_object() || !root.contains("PosDefineModelList") || !root["PosDefineModelList"].is_array()) throw fail();
  auto define = std::make_shared<PositionDefine>();
  // An empty array is accepted and gives no points.
  for (const auto& point : root["PosDefineModelList"]) {
    if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) throw fail();
    define->PosDefineModelList.push_back({point[0].get<float>(), point[1].get<float>()});
  }
  return define;
}

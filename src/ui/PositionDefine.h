// PositionDefine: a path of 2D points kept as a data asset ("Config/PathConfig/<name>.json",
// {"PosDefineModelList": [[x, y], ...]}), for objects that follow a fixed route on screen.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

class PositionDefine {
 public:
  std::vector<engine::Vec2> PosDefineModelList;

  // For Resources::Load<PositionDefine>.
  static std::span<const std::string_view> Extensions();
  // Throws std::runtime_error naming the file when the text is not a point list.
  static std::shared_ptr<PositionDefine> Read(const std::filesystem::path& file);
};

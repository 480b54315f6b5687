// AnimCurveUtil: the effects' curve table, read from the asset "AnimaCurves" on first use and
// kept for the run. A missing or broken asset logs one error and leaves the table empty.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gui/Curve.h"
#include "ui/AnimCurveConfig.h"

struct AnimCurveType {
  static constexpr std::string_view Bomb = "Bomb";
  static constexpr std::string_view Line = "Line";
  static constexpr std::string_view Spin = "Spin";
  static constexpr std::string_view Bomb2 = "Bomb2";
  static constexpr std::string_view Bomb3 = "Bomb3";
};

class AnimCurveUtil {
 public:
  static const AnimCurveConfig& AnimCurves();
  static std::optional<gui::Curve> GetAnimCurveByName(std::string_view name);
};

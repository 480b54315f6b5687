// AnimCurveConfig: the named curves of the game's effects (asset "AnimaCurves"), in the same
// shape as TweenCurveConfig: {"anims": [{"animCurveName": "Spin", "curve": {...}}, ...]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/Curve.h"

struct AnimCurveItem {
  std::string animCurveName;
  gui::Curve curve;
};

class AnimCurveConfig {
 public:
  // Throws gui::CurveError when the text is not such a table (the message names `source`).
  static AnimCurveConfig Parse(std::string_view json, std::string_view source = "AnimaCurves");
  // The first entry of that name; none when absent.
  std::optional<gui::Curve> GetAnimCurveByName(std::string_view name) const;

  std::vector<AnimCurveItem> anims;
};

// TweenCurveConfig: the named easing curves of the window tweens (asset "TweenCurves"):
//   {"anims": [{"animCurveName": "Bomb", "curve": {"keys": [...]}}, ...]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/Curve.h"

struct TweenCurveItem {
  std::string animCurveName;
  gui::Curve curve;
};

class TweenCurveConfig {
 public:
  // Throws gui::CurveError when the text is not such a table (the message names `source`).
  static TweenCurveConfig Parse(std::string_view json, std::string_view source = "TweenCurves");
  // The first entry of that name; none when absent.
  std::optional<gui::Curve> GetAnimCurveByName(std::string_view name) const;

  std::vector<TweenCurveItem> anims;
};

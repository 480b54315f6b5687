// NamedCurves: the one shape of the game's two curve tables (TweenCurves, AnimaCurves):
// {"anims": [{"animCurveName": "Bomb", "curve": {...}}, ...]}, read into their item lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gui/Curve.h"

namespace NamedCurves {

// The entries in file order; throws gui::CurveError naming `source` when the text is not a table.
std::vector<std::pair<std::string, gui::Curve>> Parse(std::string_view json, std::string_view source);

// The curve of the first item named `name` (items with animCurveName and curve members).
template <class Item>
std::optional<gui::Curve> Find(const std::vector<Item>& items, std::string_view name) {
  for (const Item& item : items)
    if (item.animCurveName == name) return item.curve;
  return std::nullopt;
}

}  // namespace NamedCurves

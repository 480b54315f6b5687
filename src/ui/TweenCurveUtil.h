// TweenCurveUtil: the window tweens' curve table, read from the asset "TweenCurves" on first
// use and kept for the run. A missing or broken asset logs one error and leaves the table empty.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gui/Curve.h"
#include "ui/Singleton.h"
#include "ui/TweenCurveConfig.h"

struct TweenCurveType {
  static constexpr std::string_view Bomb = "Bomb";
  static constexpr std::string_view Line = "Line";
  static constexpr std::string_view ReverseBomb = "ReverseBomb";
};

class TweenCurveUtil : public Singleton<TweenCurveUtil> {
 public:
  const TweenCurveConfig& TweenCurves();
  std::optional<gui::Curve> GetAnimCurveByName(std::string_view name);

 private:
  friend class Singleton<TweenCurveUtil>;
  TweenCurveUtil() = default;

  std::optional<TweenCurveConfig> tweenCurves_;
};

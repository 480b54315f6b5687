/*
 * Turns the JSON curve table into a list in parsed order and looks curves up by name, leaving both
 * jobs to NamedCurves.
 */
#include "ui/TweenCurveConfig.h"

#include "ui/NamedCurves.h"

TweenCurveConfig TweenCurveConfig::Parse(std::string_view json, std::string_view source) {
  TweenCurveConfig config;
  for (auto& [name, curve] : NamedCurves::Parse(json, source))
    config.anims.push_back({std::move(name), std::move(curve)});
  return config;
}

std::optional<gui::Curve> TweenCurveConfig::GetAnimCurveByName(std::string_view name) const {
  return NamedCurves::Find(anims, name);
}

/*
 * Moves the name and curve pairs parsed by NamedCurves into a table, keeping their order, and
 * leaves lookups to NamedCurves::Find.
 */
#include "ui/AnimCurveConfig.h"

#include "ui/NamedCurves.h"

AnimCurveConfig AnimCurveConfig::Parse(std::string_view json, std::string_view source) {
  AnimCurveConfig config;
  for (auto& [name, curve] : NamedCurves::Parse(json, source))
    config.anims.push_back({std::move(name), std::move(curve)});
  return config;
}

std::optional<gui::Curve> AnimCurveConfig::GetAnimCurveByName(std::string_view name) const {
  return NamedCurves::Find(anims, name);
}

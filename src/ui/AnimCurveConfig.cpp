#include "ui/AnimCurveConfig.h"

#include <nlohmann/json.hpp>

AnimCurveConfig AnimCurveConfig::Parse(std::string_view json, std::string_view source) {
  AnimCurveConfig config;
  try {
    nlohmann::json root = nlohmann::json::parse(json);
    for (const nlohmann::json& item : root.at("anims"))
      config.anims.push_back(
          {item.at("animCurveName").get<std::string>(), gui::Curve::Parse(item.at("curve").dump(), source)});
  } catch (const nlohmann::json::exception& error) {
    throw gui::CurveError(std::string(source) + ": " + error.what());
  }
  return config;
}

std::optional<gui::Curve> AnimCurveConfig::GetAnimCurveByName(std::string_view name) const {
  for (const AnimCurveItem& item : anims)
    if (item.animCurveName == name) return item.curve;
  return std::nullopt;
}

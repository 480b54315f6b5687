/*
 * Reads a curve table from JSON text into name and curve pairs.
 */
#include "ui/NamedCurves.h"

#include <nlohmann/json.hpp>

namespace NamedCurves {

std::vector<std::pair<std::string, gui::Curve>> Parse(std::string_view json, std::string_view source) {
  std::vector<std::pair<std::string, gui::Curve>> entries;
  try {
    nlohmann::json root = nlohmann::json::parse(json);
    // at() throws when a member is missing, so a table without anims or an unnamed item reaches
    // the catch and no partial list is returned.
    for (const nlohmann::json& item : root.at("anims"))
      entries.emplace_back(item.at("animCurveName").get<std::string>(),
                           gui::Curve::Parse(item.at("curve").dump(), source));
  } catch (const nlohmann::json::exception& error) {
    throw gui::CurveError(std::string(source) + ": " + error.what());
  }
  return entries;
}

}  // namespace NamedCurves

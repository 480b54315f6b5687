/*
 * Loads the curve table into a function-local static and answers lookups by name from it.
 */
#include "ui/AnimCurveUtil.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

AnimCurveConfig LoadAnimCurves() {
  auto asset = engine::Resources::LoadFromCurrent<engine::TextAsset>("AnimaCurves");
  if (!asset) {
    engine::Log::Error("anim curve table missing: AnimaCurves");
    return {};
  }
  try {
    return AnimCurveConfig::Parse(asset->text(), "AnimaCurves");
  } catch (const gui::CurveError& error) {
    engine::Log::Error(error.what());
    return {};
  }
}

}  // namespace

const AnimCurveConfig& AnimCurveUtil::AnimCurves() {
  // A missing asset or a CurveError still yields a table, an empty one, so the load is neither
  // retried nor logged again.
  static const AnimCurveConfig table = LoadAnimCurves();
  return table;
}

std::optional<gui::Curve> AnimCurveUtil::GetAnimCurveByName(std::string_view name) {
  return AnimCurves().GetAnimCurveByName(name);
}

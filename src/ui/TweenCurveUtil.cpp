/*
 * Loads the curve table on the first lookup and answers later ones from memory.
 */
#include "ui/TweenCurveUtil.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

const TweenCurveConfig& TweenCurveUtil::TweenCurves() {
  if (tweenCurves_) return *tweenCurves_;
  // The empty table is stored before loading, so a failure is not retried; if Parse throws, the
  // assignment never happens and the table stays empty.
  tweenCurves_.emplace();
  auto asset = engine::Resources::LoadFromCurrent<engine::TextAsset>("TweenCurves");
  if (!asset) {
    engine::Log::Error("tween curve table missing: TweenCurves");
    return *tweenCurves_;
  }
  try {
    tweenCurves_ = TweenCurveConfig::Parse(asset->text(), "TweenCurves");
  } catch (const gui::CurveError& error) {
    engine::Log::Error(error.what());
  }
  return *tweenCurves_;
}

std::optional<gui::Curve> TweenCurveUtil::GetAnimCurveByName(std::string_view name) {
  return TweenCurves().GetAnimCurveByName(name);
}

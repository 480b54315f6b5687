/*
 * Fills in default tween settings and passes whole lists of animation models through a field
 * visitor. VisitList splits the models into one flat list per field, hands each list to the
 * visitor by name, and rebuilds the models from what the lists hold afterwards, so one path serves
 * visitors that read values and visitors that change them. Push flattens the vectors; ReadNumbers,
 * At and the Vec helpers put values back and use a fallback for missing ones.
 */
#include "ui/WindowAnimModel.h"

#include <algorithm>
#include <cstdint>

#include "ui/TweenCurveUtil.h"

// Sets a duration of 0.3 for every type, but a curve and an end value only for Scale and Alpha. A
// curve that TweenCurveUtil does not return becomes a default gui::Curve, and the start values are
// left alone.
void WindowAnimModel::Init() {
  duration = 0.3f;
  if (animType == TweenType::Scale) {
    curve = TweenCurveUtil::Instance().GetAnimCurveByName(TweenCurveType::Bomb).value_or(gui::Curve());
    scaleTo = {1, 1};
  } else if (animType == TweenType::Alpha) {
    curve = TweenCurveUtil::Instance().GetAnimCurveByName(TweenCurveType::Line).value_or(gui::Curve());
    alphaTo = 1;
  }
}

namespace {

// The model's member at `index` of a flat list of `width` numbers per model; defaults past the end.
template <size_t Width>
void ReadNumbers(const std::vector<float>& numbers, size_t index, float (&out)[Width]) {
  // With Width 3 and index 1 this reads numbers[3] to numbers[5]; if the list holds only 5
  // numbers, out[2] keeps its fallback.
  for (size_t k = 0; k < Width; ++k)
    if (index * Width + k < numbers.size()) out[k] = numbers[index * Width + k];
}

void Push(std::vector<float>& numbers, engine::Vec2 v) { numbers.insert(numbers.end(), {v.x, v.y}); }
void Push(std::vector<float>& numbers, engine::Vec3 v) { numbers.insert(numbers.end(), {v.x, v.y, v.z}); }

engine::Vec2 Vec2At(const std::vector<float>& numbers, size_t index, engine::Vec2 fallback) {
  float xy[2] = {fallback.x, fallback.y};
  ReadNumbers(numbers, index, xy);
  return {xy[0], xy[1]};
}

engine::Vec3 Vec3At(const std::vector<float>& numbers, size_t index, engine::Vec3 fallback) {
  float xyz[3] = {fallback.x, fallback.y, fallback.z};
  ReadNumbers(numbers, index, xyz);
  return {xyz[0], xyz[1], xyz[2]};
}

template <class T>
T At(const std::vector<T>& values, size_t index, T fallback) {
  return index < values.size() ? values[index] : fallback;
}

}  // namespace

void WindowAnimModel::VisitList(engine::FieldVisitor& v, std::string_view prefix,
                                std::vector<WindowAnimModel>& models) {
  std::vector<engine::Handle<engine::GameObject>> objects;
  std::vector<int32_t> types;
  std::vector<float> delays, durations, alphaFroms, alphaTos, scaleFroms, scaleTos, rotateFroms, rotateTos,
      positionFroms, positionTos, curves;
  for (const WindowAnimModel& m : models) {
    objects.push_back(m.tweenObj);
    types.push_back(static_cast<int32_t>(m.animType));
    delays.push_back(m.startDelay);
    durations.push_back(m.duration);
    alphaFroms.push_back(m.alphaFrom);
    alphaTos.push_back(m.alphaTo);
    Push(scaleFroms, m.scaleFrom);
    Push(scaleTos, m.scaleTo);
    Push(rotateFroms, m.rotateFrom);
    Push(rotateTos, m.rotateTo);
    Push(positionFroms, m.positionFrom);
    Push(positionTos, m.positionTo);
    std::vector<float> keys = m.curve.ToNumbers();
    // Each curve is its key count followed by four numbers a key, so two keys take nine entries. A
    // curve without keys still writes its 0, which keeps later curves matched to their models.
    curves.push_back(static_cast<float>(keys.size() / 4));
    curves.insert(curves.end(), keys.begin(), keys.end());
  }

  std::string p(prefix);
  v.Field(p + ".tweenObj", objects);
  v.Field(p + ".animType", types);
  v.Field(p + ".startDelay", delays);
  v.Field(p + ".duration", durations);
  v.Field(p + ".curve", curves);
  v.Field(p + ".alphaFrom", alphaFroms);
  v.Field(p + ".alphaTo", alphaTos);
  v.Field(p + ".scaleFrom", scaleFroms);
  v.Field(p + ".scaleTo", scaleTos);
  v.Field(p + ".rotateFrom", rotateFroms);
  v.Field(p + ".rotateTo", rotateTos);
  v.Field(p + ".positionFrom", positionFroms);
  v.Field(p + ".positionTo", positionTos);

  // The vector and curve lists do not count here, so extra values in them add no model.
  size_t count =
      std::max({objects.size(), types.size(), delays.size(), durations.size(), alphaFroms.size(), alphaTos.size()});
  std::vector<WindowAnimModel> read(count);
  size_t cursor = 0;
  for (size_t i = 0; i < count; ++i) {
    // Missing values come from this newly built model, not from the old one at the same index.
    WindowAnimModel& m = read[i];
    m.tweenObj = At(objects, i, {});
    m.animType = static_cast<TweenType>(At<int32_t>(types, i, 0));
    m.startDelay = At(delays, i, m.startDelay);
    m.duration = At(durations, i, m.duration);
    m.alphaFrom = At(alphaFroms, i, m.alphaFrom);
    m.alphaTo = At(alphaTos, i, m.alphaTo);
    m.scaleFrom = Vec2At(scaleFroms, i, m.scaleFrom);
    m.scaleTo = Vec2At(scaleTos, i, m.scaleTo);
    m.rotateFrom = Vec3At(rotateFroms, i, m.rotateFrom);
    m.rotateTo = Vec3At(rotateTos, i, m.rotateTo);
    m.positionFrom = Vec3At(positionFroms, i, m.positionFrom);
    m.positionTo = Vec3At(positionTos, i, m.positionTo);
    if (cursor < curves.size()) {
      size_t numbers = static_cast<size_t>(curves[cursor++]) * 4;
      // Clamping to the list's size lets a cut-off last curve be read from the numbers that
      // remain.
      size_t end = std::min(curves.size(), cursor + numbers);
      m.curve = gui::Curve::FromNumbers(std::span<const float>(curves.data() + cursor, end - cursor));
      cursor = end;
    }
  }
  models = std::move(read);
}

// WindowAnimModel: one tween of a window's open or close animation, as the window's template
// stores it: which object, which property, when, how long, along which curve, from and to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/gui/Curve.h"

enum class TweenType { Alpha = 0, Scale = 1, Rotate = 2, Position = 3 };

class WindowAnimModel {
 public:
  // Authoring defaults for the model's type: 0.3 seconds; a scale pops along the "Bomb" tween
  // curve to 1, an alpha fades in along "Line".
  void Init();

  // A list of models as template fields, one list field per member under `prefix`
  // ("_OpenWindowModels.duration"); curves are stored as a key count followed by their keys.
  static void VisitList(engine::FieldVisitor& visitor, std::string_view prefix, std::vector<WindowAnimModel>& models);

  engine::Handle<engine::GameObject> tweenObj;
  TweenType animType = TweenType::Alpha;
  float startDelay = 0;
  float duration = 0;
  gui::Curve curve;
  float alphaFrom = 0;
  float alphaTo = 1;
  engine::Vec2 scaleFrom{0, 0};
  engine::Vec2 scaleTo{1, 1};
  engine::Vec3 rotateFrom{};  // Euler angles, degrees
  engine::Vec3 rotateTo{};
  engine::Vec3 positionFrom{};  // local coordinates
  engine::Vec3 positionTo{};
};

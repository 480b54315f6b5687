#include "platform/gui/AlphaTween.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Widget.h"

namespace gui {

float AlphaTween::value() const {
  if (!gameObject()) return 1;
  if (const Widget* widget = gameObject()->GetComponent<Widget>()) return widget->alpha();
  if (const Panel* panel = gameObject()->GetComponent<Panel>()) return panel->alpha();
  return 1;
}

void AlphaTween::SetValue(float alpha) {
  if (!gameObject()) return;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (Widget* widget = gameObject()->GetComponent<Widget>())
    widget->SetAlpha(alpha);
  else if (Panel* panel = gameObject()->GetComponent<Panel>())
    panel->SetAlpha(alpha);
}

AlphaTween* AlphaTween::Begin(engine::GameObject& object, float duration, float alpha) {
  AlphaTween& tween = Obtain<AlphaTween>(object);
  tween.from_ = tween.value();
  tween.to_ = alpha;
  tween.Restart(duration);
  return &tween;
}

void AlphaTween::OnSample(float factor, bool) { SetValue(Lerp(from_, to_, factor)); }

void AlphaTween::VisitFields(engine::FieldVisitor& v) {
  Tween::VisitFields(v);
  v.Field("from", from_);
  v.Field("to", to_);
}

}  // namespace gui

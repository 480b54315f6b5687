/*
 * Looks up the component on every call: a Widget wins, and a Panel is used only when there is no
 * Widget, so reads and writes reach the same alpha.
 */
#include "platform/gui/AlphaTween.h"

#include <algorithm>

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
  // An overshooting 1.2 is written as 1.
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (Widget* widget = gameObject()->GetComponent<Widget>())
    widget->SetAlpha(alpha);
  else if (Panel* panel = gameObject()->GetComponent<Panel>())
    panel->SetAlpha(alpha);
}

}  // namespace gui

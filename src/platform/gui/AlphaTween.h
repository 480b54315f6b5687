// AlphaTween: fades its object: the alpha of the object's widget, or of its panel when the object
// has no widget (a whole window fades through its panel). Values are kept within 0..1.
#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/ValueTween.h"

namespace gui {

class AlphaTween : public ValueTween<AlphaTween, float> {
 public:
  AlphaTween() : ValueTween(1) {}

  // The alpha it animates; 1 when the object has neither a widget nor a panel.
  float value() const;
  void SetValue(float value);
};

}  // namespace gui

// UIEffectSortingLayer: draws the particle effects below it just above the panel they belong
// to (their sorting order = the panel's + m_sortOrder), on every activation and at start.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace gui {
class Panel;
}

class UIEffectSortingLayer : public engine::Component {
 public:
  // Sets the sorting order of every particle renderer below, active or not.
  void ApplySortingOrder();

  engine::Handle<gui::Panel> m_cacheCanvas;
  int m_sortOrder = 1;

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnEnable() override { ApplySortingOrder(); }
  void Start() override { ApplySortingOrder(); }

 private:
  // The nearest panel above, else the panel of the nearest scroll view above; cached.
  gui::Panel* FindPanel();
};

// EffectClipImpl: cuts the particle effects below it to a scroll panel's area, so effects on
// list items vanish at the list's edge like the items do. When it starts it gives every
// particle system below it its own material with the clipping shader and sets "_Area" (world
// units) from the panel's size and position at that moment. Template setting: uiPanel.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace gui {
class Panel;
}

class EffectClipImpl : public engine::Component {
 public:
  static constexpr const char* ShaderName = "Custom/ScrollClipAdditive";

  // The panel's area around a position: (x − halfWidth, y − halfHeight, x + halfWidth, y + halfHeight).
  engine::Vec4 CalculateArea(engine::Vec3 position) const;

  const std::vector<std::shared_ptr<engine::Material>>& MaterialList() const { return materialList; }
  float HalfWidth() const { return halfWidth; }
  float HalfHeight() const { return halfHeight; }
  float UiRootScale() const { return uiRootScale; }

  void VisitFields(engine::FieldVisitor& visitor) override;

  engine::Handle<gui::Panel> uiPanel;

 protected:
  void Start() override;

 private:
  std::vector<std::shared_ptr<engine::Material>> materialList;
  engine::Handle<engine::GameObject> uiRoot;
  float halfWidth = 0;
  float halfHeight = 0;
  float uiRootScale = 1;
};

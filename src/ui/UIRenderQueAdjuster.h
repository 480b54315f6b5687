// UIRenderQueAdjuster: keeps the materials of the effects below it drawn with the panel they sit
// in, by giving them render queues from the panel's starting queue on, in their own relative
// order. It waits a moment after starting so that the window has finished building its panels.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Material;
}
namespace gui {
class Panel;
}

class UIRenderQueAdjuster : public engine::Component {
 public:
  // The first queue of a panel's draw calls (the toolkit orders by sorting order; the queue is
  // kept for the effects' own order among themselves).
  static constexpr int PANEL_START_RENDER_QUEUE = 3000;
  static constexpr float INIT_DELAY = 0.001f;

  // Collects the materials of the particle renderers below whose nearest adjuster is this one,
  // with their offsets (also an authoring action).
  void CollectRenderers();
  // Sets each material's queue to the panel's base plus its offset; the same base again does
  // nothing unless `isForce`.
  void RefreshRenderQue(bool isForce = false);

  int m_uiDepth = 0;
  int m_renderDrawCallIndex = 0;
  int m_lastOldRenderQue = -1;
  engine::Handle<gui::Panel> m_panelContain;
  std::vector<std::shared_ptr<engine::Material>> m_listMat;
  std::vector<bool> m_listIsEff;  // kept for templates; never filled
  std::vector<int> m_listOriRender;

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void Start() override;

 private:
  void Init();
};

/*
 * Writes render queues into the materials of particle effects once a short delay after Start has
 * passed. Init finds the panel, gathers the materials with CollectRenderers and then forces
 * RefreshRenderQue, since freshly gathered materials need their queues even if the base has not
 * changed. Without a panel, Init gathers and writes nothing.
 */
#include "ui/UIRenderQueAdjuster.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/Panel.h"

void UIRenderQueAdjuster::Start() {
  engine::Handle<UIRenderQueAdjuster> self(this);
  Invoke(
      [self] {
        if (self) self->Init();
      },
      INIT_DELAY);
}

void UIRenderQueAdjuster::Init() {
  m_panelContain = gui::Panel::Find(*gameObject());
  if (!m_panelContain) return;
  m_uiDepth = m_panelContain->depth();
  CollectRenderers();
  RefreshRenderQue(true);
}

void UIRenderQueAdjuster::CollectRenderers() {
  m_listMat.clear();
  m_listOriRender.clear();
  for (auto* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    if (system->gameObject()->GetComponentInParent<UIRenderQueAdjuster>() != this) continue;
    if (auto material = system->renderer().OwnMaterial()) m_listMat.push_back(std::move(material));
  }
  // front() below needs at least one material.
  if (m_listMat.empty()) return;
  int lowest = m_listMat.front()->renderQueue();
  for (const auto& material : m_listMat) lowest = std::min(lowest, material->renderQueue());
  // Offsets run from the lowest queue and stay within 0 to 9: queues 3000, 3003 and 3012 give 0, 3
  // and 2, which RefreshRenderQue adds to its base.
  for (const auto& material : m_listMat) m_listOriRender.push_back((material->renderQueue() - lowest) % 10);
}

void UIRenderQueAdjuster::RefreshRenderQue(bool isForce) {
  if (!m_panelContain) return;
  int base = PANEL_START_RENDER_QUEUE + m_renderDrawCallIndex;
  if (base == m_lastOldRenderQue && !isForce) return;
  m_lastOldRenderQue = base;
  for (size_t i = 0; i < m_listMat.size() && i < m_listOriRender.size(); ++i)
    m_listMat[i]->SetRenderQueue(base + m_listOriRender[i]);
}

void UIRenderQueAdjuster::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_uiDepth", m_uiDepth);
  v.Field("m_renderDrawCallIndex", m_renderDrawCallIndex);
}

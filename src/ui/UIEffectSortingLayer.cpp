/*
 * Sorts particle renderers relative to their panel: ApplySortingOrder asks FindPanel for the panel
 * and changes nothing without one. With a panel at 10 and the default m_sortOrder of 1, each
 * renderer gets 11.
 */
#include "ui/UIEffectSortingLayer.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/Panel.h"
#include "platform/gui/ScrollView.h"

void UIEffectSortingLayer::ApplySortingOrder() {
  gui::Panel* panel = FindPanel();
  if (!panel) return;
  for (auto* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    system->renderer().SetSortingOrder(panel->sortingOrder() + m_sortOrder);
}

gui::Panel* UIEffectSortingLayer::FindPanel() {
  if (m_cacheCanvas) return m_cacheCanvas.Get();
  m_cacheCanvas = gui::Panel::Find(*gameObject());
  if (!m_cacheCanvas)
    if (auto* scrollView = gameObject()->GetComponentInParent<gui::ScrollView>()) m_cacheCanvas = scrollView->panel();
  // A failed search is not remembered, so the next call looks again.
  return m_cacheCanvas.Get();
}

void UIEffectSortingLayer::VisitFields(engine::FieldVisitor& v) { v.Field("m_sortOrder", m_sortOrder); }

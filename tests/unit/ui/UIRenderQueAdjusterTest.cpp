// Effects drawn with their panel: render queues from the panel's start in the effects' own order,
// and particle renderers sorted just above the panel they sit in.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/Panel.h"
#include "support/EngineFixture.h"
#include "ui/UIEffectSortingLayer.h"
#include "ui/UIRenderQueAdjuster.h"

namespace {

class EffectOrderTest : public testsupport::EngineTest {
 protected:
  // Every effect gets a material of its own, so changing one queue cannot move another effect. The
  // given queue stands for the value set in the asset.
  engine::ParticleSystem* AddEffect(engine::GameObject* parent, const char* name, int renderQueue) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    auto material = std::make_shared<engine::Material>("Custom/ScrollClipAdditive");
    material->SetRenderQueue(renderQueue);
    system->renderer().SetSharedMaterial(material);
    return system;
  }
  // Reads the renderer's own material, because the shared one keeps its original queue and would
  // hide the change.
  static int QueueOf(engine::ParticleSystem* system) { return system->renderer().OwnMaterial()->renderQueue(); }
};

TEST_F(EffectOrderTest, MaterialsTakeThePanelsQueuesAfterStart) {
  engine::GameObject* window = engine::GameObject::Create("Window");
  window->AddComponent<gui::Panel>();
  engine::GameObject* effects = engine::GameObject::Create("Effects", window);
  auto* adjuster = effects->AddComponent<UIRenderQueAdjuster>();
  // Shifts the whole group: the panel's queues start at 3000, so these effects start at 3002.
  adjuster->m_renderDrawCallIndex = 2;
  auto* low = AddEffect(effects, "Low", 3100);
  auto* high = AddEffect(effects, "High", 3113);  // 13 above: kept modulo 10
  auto* hidden = AddEffect(effects, "Hidden", 3101);
  // Inactive effects must be numbered as well, or this one would appear later with a queue that
  // does not fit its panel.
  hidden->gameObject()->SetActive(false);
  engine::GameObject* inner = engine::GameObject::Create("Inner", effects);
  // A nested adjuster takes over its own subtree, so the outer one has to leave out what lies
  // below it.
  inner->AddComponent<UIRenderQueAdjuster>();
  auto* other = AddEffect(inner, "Other", 4000);
  auto shared = low->renderer().sharedMaterial();

  Step();
  Step();

  EXPECT_EQ(QueueOf(low), 3002);
  // Low has the lowest queue and gets the base 3002. Hidden is 1 above it and gets 3003. High is
  // 13 above, which leaves 3 after the modulo, so it gets 3005.
  EXPECT_EQ(QueueOf(high), 3005);
  EXPECT_EQ(QueueOf(hidden), 3003);
  EXPECT_EQ(QueueOf(other), 3000);         // its own adjuster's, not this one's
  EXPECT_EQ(shared->renderQueue(), 3100);  // the renderer's own copy changed, not the asset
  // The base that was applied last is remembered, and an unforced refresh with the same base
  // changes nothing.
  EXPECT_EQ(adjuster->m_lastOldRenderQue, 3002);
}

TEST_F(EffectOrderTest, SameBaseDoesNothingUnlessForced) {
  engine::GameObject* window = engine::GameObject::Create("Window");
  window->AddComponent<gui::Panel>();
  auto* adjuster = window->AddComponent<UIRenderQueAdjuster>();
  auto* effect = AddEffect(window, "Fx", 3000);
  Step();
  Step();
  ASSERT_EQ(QueueOf(effect), 3000);

  // Changed behind the adjuster's back as a marker: if 3500 survives, the refresh did no work.
  effect->renderer().OwnMaterial()->SetRenderQueue(3500);
  adjuster->RefreshRenderQue();
  EXPECT_EQ(QueueOf(effect), 3500);
  adjuster->RefreshRenderQue(true);
  EXPECT_EQ(QueueOf(effect), 3000);
}

TEST_F(EffectOrderTest, WithoutPanelQueuesStay) {
  // No panel anywhere above means no starting queue, so the effect keeps the one from its
  // material.
  engine::GameObject* loose = engine::GameObject::Create("Loose");
  loose->AddComponent<UIRenderQueAdjuster>();
  auto* effect = AddEffect(loose, "Fx", 3107);
  Step();
  Step();
  EXPECT_EQ(QueueOf(effect), 3107);
}

TEST_F(EffectOrderTest, SortingLayerPutsEffectsAboveTheirPanel) {
  engine::GameObject* window = engine::GameObject::Create("Window");
  auto* panel = window->AddComponent<gui::Panel>();
  panel->SetSortingOrder(5);
  engine::GameObject* holder = engine::GameObject::Create("Holder", window);
  // Switched off while the component is added and set up, so that m_sortOrder and the effects are
  // in place when activation applies the order.
  holder->SetActive(false);
  auto* layer = holder->AddComponent<UIEffectSortingLayer>();
  layer->m_sortOrder = 2;
  auto* visible = AddEffect(holder, "Visible", 3000);
  auto* hidden = AddEffect(holder, "Hidden", 3000);
  hidden->gameObject()->SetActive(false);

  holder->SetActive(true);
  // Panel order 5 plus the offset 2. The hidden effect gets the same, so it is right when it is
  // switched on later.
  EXPECT_EQ(visible->renderer().sortingOrder(), 7);
  EXPECT_EQ(hidden->renderer().sortingOrder(), 7);

  panel->SetSortingOrder(20);  // a window raised above others
  // Switching off and on applies the order again from the panel's current value, 20 + 2 = 22.
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_EQ(visible->renderer().sortingOrder(), 22);
}

TEST_F(EffectOrderTest, SortingLayerWithoutPanelLeavesOrders) {
  engine::GameObject* loose = engine::GameObject::Create("Loose");
  auto* effect = AddEffect(loose, "Fx", 3000);
  // A recognisable order set before the component arrives. Without a panel to add to, it must not
  // be replaced by the bare offset.
  effect->renderer().SetSortingOrder(4);
  loose->AddComponent<UIEffectSortingLayer>();
  Step();
  EXPECT_EQ(effect->renderer().sortingOrder(), 4);
}

}  // namespace

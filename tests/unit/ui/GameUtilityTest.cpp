// Child searches and panel orderings over a small window tree.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Widget.h"
#include "support/EngineFixture.h"
#include "ui/GameUtility.h"

namespace {

// Checks the child searches, reparenting, layer changes and orderings of GameUtility on small
// trees hung below one window object. AddPanel creates a panel with both of its sort keys set, and
// the ordering tests add hidden objects to see which calls count them. Lookups that find nothing
// are expected to give null, an empty list or -1.
class GameUtilityTest : public testsupport::EngineTest {
 protected:
  // Returns the component, not the object, because the orderings are compared as lists of panels;
  // gameObject() leads back to the object.
  gui::Panel* AddPanel(engine::GameObject* parent, const char* name, int depth, int sortingOrder) {
    auto* panel = engine::GameObject::Create(name, parent)->AddComponent<gui::Panel>();
    panel->SetDepth(depth);
    panel->SetSortingOrder(sortingOrder);
    return panel;
  }
  // Created while the test object is constructed, after its base class part, so each test starts
  // with a new, childless window.
  engine::GameObject* window = engine::GameObject::Create("Window");
};

TEST_F(GameUtilityTest, FindDeepChildSearchesDepthFirstInChildOrder) {
  engine::GameObject* top = engine::GameObject::Create("Top", window);
  engine::GameObject* first = engine::GameObject::Create("Label", engine::GameObject::Create("A", top));
  engine::GameObject::Create("Label", engine::GameObject::Create("B", top));
  engine::GameObject* direct = engine::GameObject::Create("Icon", window);
  engine::GameObject::Create("Icon", top);  // deeper than the direct one
  first->AddComponent<gui::Widget>();

  EXPECT_EQ(GameUtility::FindDeepChild(window, "Label"), first);
  // A plain depth-first walk would meet the Icon under Top first, as Top is the earlier child. The
  // direct one wins because an object's own children are tried before the search descends.
  EXPECT_EQ(GameUtility::FindDeepChild(window, "Icon"), direct);
  // The path need not start at the window: it matches from Top, one level down.
  EXPECT_EQ(GameUtility::FindDeepChild(window, "A/Label"), first);  // paths as well as names
  EXPECT_EQ(GameUtility::FindDeepChild(window, "Missing"), nullptr);
  EXPECT_EQ(GameUtility::FindDeepChild<gui::Widget>(window, "Label"), first->GetComponent<gui::Widget>());
  // The object is found but has no Panel, and that also gives null.
  EXPECT_EQ(GameUtility::FindDeepChild<gui::Panel>(window, "Label"), nullptr);
  EXPECT_EQ(GameUtility::FindDeepChild(nullptr, "Label"), nullptr);
}

TEST_F(GameUtilityTest, AddChildToTargetResetsTheTransform) {
  engine::GameObject* child = engine::GameObject::Create("Item");
  child->SetLocalPosition({3, 4, 5});
  child->SetLocalScale({2, 2, 2});
  child->SetLocalEulerAngles({0, 0, 90});
  // With the window moved to x = 100, keeping the child's world position would leave a local x of
  // -97 instead of 0.
  window->SetLocalPosition({100, 0, 0});

  GameUtility::AddChildToTarget(window, child);
  EXPECT_EQ(child->Parent(), window);
  engine::Vec3 p = child->localPosition(), s = child->localScale(), r = child->localEulerAngles();
  EXPECT_EQ((std::vector<float>{p.x, p.y, p.z, s.x, s.y, s.z, r.z}), (std::vector<float>{0, 0, 0, 1, 1, 1, 0}));
}

TEST_F(GameUtilityTest, ChangeChildLayerReachesEveryDescendant) {
  engine::GameObject* deep = engine::GameObject::Create("C", engine::GameObject::Create("B", window));
  // The deepest object is inactive, so the layer change has to pass through B and reach hidden
  // children too.
  deep->SetActive(false);
  GameUtility::ChangeChildLayer(window, 5);
  EXPECT_EQ(window->layer(), 5);
  EXPECT_EQ(deep->layer(), 5);
}

// Depth rises from Back (1) over Middle (5) to Front (9), while sorting order rises the other way,
// 10, 30, 40, so mixing up the two keys would reverse a result. Off has the highest value of both
// and is hidden, which shows where inactive panels count.
TEST_F(GameUtilityTest, PanelsOrderedByDepthAndSortingOrder) {
  gui::Panel* middle = AddPanel(window, "Middle", 5, 30);
  gui::Panel* back = AddPanel(window, "Back", 1, 40);
  gui::Panel* front = AddPanel(window, "Front", 9, 10);
  gui::Panel* off = AddPanel(window, "Off", 20, 50);
  off->gameObject()->SetActive(false);

  EXPECT_EQ(GameUtility::GetPanelSorted(window, false), (std::vector<gui::Panel*>{back, middle, front}));
  EXPECT_EQ(GameUtility::GetPanelSortOrder(window, false), (std::vector<gui::Panel*>{front, middle, back}));
  EXPECT_EQ(GameUtility::GetPanelSorted(window, true).back(), off);
  // The first flag picks the deepest (true) or shallowest (false) panel, the second admits
  // inactive ones.
  EXPECT_EQ(GameUtility::GetPanelDepthMaxMin(window, true, false), front->gameObject());
  EXPECT_EQ(GameUtility::GetPanelDepthMaxMin(window, false, false), back->gameObject());
  EXPECT_EQ(GameUtility::GetPanelDepthMaxMin(window, true, true), off->gameObject());
  EXPECT_EQ(GameUtility::GetMaxTargetDepth(window, true), 20);
  EXPECT_EQ(GameUtility::GetMaxTargetDepth(window, false), 9);
  EXPECT_EQ(GameUtility::GetMaxTargetSortOrder(window, true), 40);  // active panels only
}

// The window has a child but no panel anywhere. Callers have to handle null and -1 before using
// the result.
TEST_F(GameUtilityTest, NoPanelsMeansNothingAndMinusOne) {
  engine::GameObject::Create("Plain", window);
  EXPECT_EQ(GameUtility::GetPanelDepthMaxMin(window, true, true), nullptr);
  EXPECT_TRUE(GameUtility::GetPanelSorted(window, true).empty());
  EXPECT_TRUE(GameUtility::GetPanelSortOrder(window, true).empty());
  EXPECT_EQ(GameUtility::GetMaxTargetDepth(window, true), -1);
  EXPECT_EQ(GameUtility::GetMaxTargetSortOrder(window, true), -1);
}

TEST_F(GameUtilityTest, ParticleSystemsOrderedByRendererSortingOrder) {
  auto add = [&](const char* name, int order) {
    auto* system = engine::GameObject::Create(name, window)->AddComponent<engine::ParticleSystem>();
    system->renderer().SetSortingOrder(order);
    return system;
  };
  auto* late = add("Late", 8);
  auto* early = add("Early", 2);
  // Order 5 lies between the other two, so the hidden system must be sorted into the middle and
  // not just appended.
  auto* hidden = add("Hidden", 5);
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(GameUtility::GetParticleSystemSortOrder(window, false),
            (std::vector<engine::ParticleSystem*>{early, late}));
  EXPECT_EQ(GameUtility::GetParticleSystemSortOrder(window, true),
            (std::vector<engine::ParticleSystem*>{early, hidden, late}));
}

}  // namespace

// Draw order: panels by sorting order, then depth; widgets by depth inside the panel that is
// nearest to them; what is inactive or disabled stays out; alpha multiplies down the tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Template.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/Label.h"
#include "platform/gui/Sprite.h"
#include "unit/gui/GuiFixture.h"

namespace {

using engine::GameObject;

// Builds small trees of panels and widgets under the fixture's root and compares the names that
// Root::DrawOrder yields with a fixed list. Order() reads the current state of the tree at each
// call, so a test can change something and ask again. The alpha test builds a DrawList instead,
// because the multiplied alpha is found on its items. The last test makes its tree from a JSON
// template and checks that the fields arrive in the components and survive a capture.
class DrawOrderTest : public guitest::GuiTest {
 protected:
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (gui::Widget* widget : gui::Root::DrawOrder()) names.push_back(widget->gameObject()->Name());
    return names;
  }
};

// Shallow (2, 3) comes before Deep (2, 9) because their sorting orders tie and depth decides; Late
// (20, 0) comes last although its depth is the lowest. The depth of -5 on late.a does not lift it
// out of its panel, since widget depths are compared only within one panel.
TEST_F(DrawOrderTest, PanelsGoBySortingOrderThenDepthAndWidgetsByDepthWithin) {
  GameObject* late = MakePanel("Late", 20, 0)->gameObject();
  GameObject* deep = MakePanel("Deep", 2, 9)->gameObject();
  GameObject* shallow = MakePanel("Shallow", 2, 3)->gameObject();
  MakeWidget("late.a", late, -5);
  MakeWidget("deep.b", deep, 7);
  MakeWidget("deep.a", deep, 1);
  MakeWidget("shallow.b", shallow, 50);
  MakeWidget("shallow.a", shallow, 0);
  MakeWidget("shallow.a2", shallow, 0);  // equal depths keep the order of the tree

  EXPECT_EQ(Order(), (std::vector<std::string>{"shallow.a", "shallow.a2", "shallow.b", "deep.a", "deep.b", "late.a"}));
}

// Inner hangs below outer.group, yet its panel depth of 1 puts inner.item before all that Outer
// (depth 10) draws, even with a widget depth of 500. Inside Outer the parent outer.group (100)
// still follows outer.item (0), so being a parent gives no precedence.
TEST_F(DrawOrderTest, AWidgetSortsWithItsNearestPanelNotWithItsParents) {
  GameObject* outer = MakePanel("Outer", 0, 10)->gameObject();
  GameObject* group = MakeWidget("outer.group", outer, 100)->gameObject();
  GameObject* inner = MakePanel("Inner", 0, 1, group)->gameObject();
  MakeWidget("inner.item", inner, 500);
  MakeWidget("outer.item", outer, 0);
  MakeWidget("loose", nullptr, 3);  // under the root without a panel: the root's own layer, order 0 depth 0

  EXPECT_EQ(Order(), (std::vector<std::string>{"loose", "inner.item", "outer.item", "outer.group"}));
}

TEST_F(DrawOrderTest, InactiveObjectsDisabledWidgetsAndDisabledPanelsAreNotDrawn) {
  GameObject* panel = MakePanel("Panel", 0, 0)->gameObject();
  MakeWidget("shown", panel, 0);
  MakeWidget("hidden", panel, 1)->gameObject()->SetActive(false);
  MakeWidget("disabled", panel, 2)->SetEnabled(false);
  GameObject* off = MakePanel("Off", 0, 1)->gameObject();
  MakeWidget("in-disabled-panel", off, 0);
  // Only the component is switched off here: the object stays active and the widget enabled, so
  // the widget can drop out only through its panel.
  off->GetComponent<gui::Panel>()->SetEnabled(false);
  // Created without a parent, so there is no gui::Root above the widget placed in it.
  GameObject* elsewhere = GameObject::Create("NotUnderARoot");
  MakeWidget("outside", elsewhere, 0);

  EXPECT_EQ(Order(), (std::vector<std::string>{"shown"}));
  // The widget that was just listed is untouched; switching off the root component alone empties
  // the order.
  root->SetEnabled(false);
  EXPECT_TRUE(Order().empty());
}

TEST_F(DrawOrderTest, AlphaMultipliesThroughPanelsAndParentWidgets) {
  gui::Panel* panel = MakePanel("Panel", 0, 0);
  panel->SetAlpha(0.5f);
  gui::Widget* group = MakeWidget("group", panel->gameObject(), 0);
  group->SetAlpha(0.5f);
  gui::Panel* nested = MakePanel("Nested", 0, 1, group->gameObject());
  nested->SetAlpha(0.8f);
  gui::Widget* item = MakeWidget("item", nested->gameObject(), 0);
  item->SetColor({1, 0, 0, 0.5f});

  gui::DrawList list;
  list.Build(false);
  // A value no drawn item should have, so the check fails if the item is missing from the list.
  float itemAlpha = -1;
  for (const gui::DrawList::Layer* layer : list.Layers())
    for (const gui::DrawList::Item& drawn : layer->items)
      if (drawn.widget == item) itemAlpha = drawn.alpha;
  // Panel 0.5, group 0.5, nested panel 0.8 and the alpha 0.5 of the item's own colour give 0.1.
  // The nested panel sorts separately but still takes the alpha of the widget above it.
  EXPECT_FLOAT_EQ(itemAlpha, 0.5f * 0.5f * 0.8f * 0.5f);
}

// Window templates carry the toolkit's components with their fields; a captured tree comes
// back the same.
TEST_F(DrawOrderTest, TemplatesCarryPanelsWidgetsAndTheirFields) {
  // Enum fields are written as numbers, so the values of the enums are part of the template
  // format: the checks below expect clipping 1 as Clip, type 2 as Filled, fillDirection 1 as
  // Vertical and effectStyle 2 as Outline.
  auto window = engine::Template::Parse(R"({
    "name": "SampleView",
    "components": [{"type": "Panel", "fields": {"depth": 4, "sortingOrder": 30, "clipping": 1,
                    "clipCenter": [0, 10], "clipSize": [400, 300], "clipOffset": [0, -20]}}],
    "children": [
      {"name": "_Bar", "components": [{"type": "Sprite", "fields": {"atlas": "TestAtlas", "spriteName": "Block",
        "type": 2, "fillDirection": 1, "fillAmount": 0.25, "width": 300, "height": 40, "depth": 2,
        "pivot": [0, 0.5], "color": "#60C929"}}]},
      {"name": "_Title", "components": [{"type": "Label", "fields": {"text": "[FF0000]Hi[-]", "fontSize": 32,
        "overflowMethod": 1, "effectStyle": 2, "depth": 1}}]},
      {"name": "_CloseBtn", "components": [{"type": "Widget", "fields": {"depth": 3}},
        {"type": "BoxCollider", "fields": {"fitWidget": false, "size": [80, 80, 0]}}, {"type": "Button"}]}
    ]})");
  // Placed under the fixture's root, since Order() would not list the widgets otherwise.
  GameObject* view = engine::Instantiate(*window, rootObject);

  auto* panel = view->GetComponent<gui::Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->sortingOrder(), 30);
  EXPECT_EQ(panel->clipping(), gui::Clipping::Clip);
  // Centre (0, 10) plus offset (0, -20) is (0, -10); half of 400 by 300 on each side gives x from
  // -200 to 200 and y from -160 to 140.
  EXPECT_EQ(panel->finalClipRegion(), (gui::Rect{-200, -160, 200, 140}));
  auto* bar = view->FindChild("_Bar")->GetComponent<gui::Sprite>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->type(), gui::SpriteType::Filled);
  EXPECT_EQ(bar->fillDirection(), gui::FillDirection::Vertical);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
  // A pivot of (0, 0.5) puts the origin at the middle of the left edge, so 300 by 40 spans x 0 to
  // 300 and y -20 to 20.
  EXPECT_EQ(bar->localRect(), (gui::Rect{0, -20, 300, 20}));
  EXPECT_NE(bar->GetAtlasSprite(), nullptr);
  EXPECT_EQ(view->FindChild("_Title")->GetComponent<gui::Label>()->effectStyle(), gui::LabelEffect::Outline);
  // The depths 1, 2 and 3 decide, not the order of the children, in which _Bar comes first.
  EXPECT_EQ(Order(), (std::vector<std::string>{"_Title", "_Bar", "_CloseBtn"}));

  // The tree goes through JSON text and back, so a field lost in capturing, writing or parsing
  // shows up as a difference.
  GameObject* copy =
      engine::Instantiate(*engine::Template::Parse(engine::Template::Capture(*view)->ToJson()), rootObject);
  EXPECT_EQ(copy->FindChild("_Bar")->GetComponent<gui::Sprite>()->color(), bar->color());
  EXPECT_EQ(copy->GetComponent<gui::Panel>()->finalClipRegion(), panel->finalClipRegion());
  // With fitWidget false the box keeps its own 80 by 80, centred on the object.
  EXPECT_EQ(copy->FindChild("_CloseBtn")->GetComponent<gui::BoxCollider>()->localBox(), (gui::Rect{-40, -40, 40, 40}));
}

}  // namespace

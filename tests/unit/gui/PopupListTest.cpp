// The selection list through real clicks: a click opens the items above everything else, a
// click on an item chooses it and closes the list, a click elsewhere only closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/Label.h"
#include "platform/gui/PopupList.h"
#include "unit/gui/GuiFixture.h"

namespace {

using engine::GameObject;

class PopupListTest : public guitest::GuiTest {
 protected:
  PopupListTest() {
    GameObject* window = MakePanel("LanguageSelectView", 150, 150)->gameObject();
    gui::Widget* box = MakeClickable("_popupList", window, 1, {0, 300}, {400, 80});
    valueLabel = MakeWidget<gui::Label>("Value", box->gameObject(), 2, {}, {400, 80});
    list = box->gameObject()->AddComponent<gui::PopupList>();
    list->SetItems({"English", "German", "French", "Japanese"});
    list->SetValueLabel(valueLabel);
    list->SetValue("English");
    list->AddOnChange([this](const std::string& value) { changes.push_back(value); });
    // A button of the window that lies under the open list.
    MakeClickable("_CloseBtn", window, 5, {0, 100}, {400, 80});
  }
  GameObject* Item(const std::string& name) {
    GameObject* open = list->listObject();
    return open ? open->FindChild(name) : nullptr;
  }

  gui::PopupList* list = nullptr;
  gui::Label* valueLabel = nullptr;
  std::vector<std::string> changes;
};

TEST_F(PopupListTest, AClickOnAnItemChoosesItAndClosesTheList) {
  gui::Pointer::ClickObject(*list->gameObject());
  ASSERT_TRUE(list->isOpen());
  ASSERT_NE(Item("French"), nullptr);

  gui::ClickResult click = gui::Pointer::ClickObject(*Item("French"));
  EXPECT_TRUE(click.hitTarget);
  EXPECT_EQ(list->value(), "French");
  EXPECT_EQ(valueLabel->text(), "French");
  EXPECT_EQ(changes, (std::vector<std::string>{"French"}));
  EXPECT_FALSE(list->isOpen());
  harness.Step();
  EXPECT_EQ(engine::GameObject::Find(std::string("UIRoot/") + gui::PopupList::kListName), nullptr);
}

TEST_F(PopupListTest, TheOpenListSitsAboveEverythingAndAClickElsewhereOnlyClosesIt) {
  gui::Pointer::ClickObject(*list->gameObject());
  // Items of 70 go down from the list's bottom edge (y 260) after a padding of 8: German spans
  // y 112 to 182, over the window's button (60 to 140).
  gui::BoxCollider* over = gui::Pointer::HitTest(Pixel({0, 120}));
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->gameObject()->Name(), "German");

  gui::Pointer::Move(Pixel({0, 217}));  // on English
  EXPECT_EQ(Item("English")->GetComponent<gui::Label>()->color(), list->highlightColor());
  EXPECT_EQ(Item("German")->GetComponent<gui::Label>()->color(), list->textColor());

  gui::Pointer::Click(Pixel({-450, -800}));  // far from the items
  EXPECT_FALSE(list->isOpen());
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(list->value(), "English");

  list->SetPosition(gui::PopupPosition::Above);
  gui::Pointer::ClickObject(*list->gameObject());
  EXPECT_GT(Item("Japanese")->localPosition().y, 340) << "above the list's top edge";
  gui::Pointer::ClickObject(*list->gameObject());  // the list itself, under the blocker: closes
  EXPECT_FALSE(list->isOpen());
}

TEST_F(PopupListTest, HidingTheListsWindowClosesTheOpenList) {
  gui::Pointer::ClickObject(*list->gameObject());
  GameObject* open = list->listObject();
  ASSERT_NE(open, nullptr);
  list->gameObject()->Parent()->SetActive(false);
  EXPECT_FALSE(list->isOpen());
  EXPECT_FALSE(open->activeSelf());
}

}  // namespace

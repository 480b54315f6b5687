/*
 * Builds the open list on demand as ordinary objects under the root, and removes it again on a
 * choice, an outside click or disabling. A click on the control enters at OnPointerClick, which
 * toggles by whether list_ still points at an object. The blocker and the items work back through
 * Close, Choose and Highlight, each by way of a handle tested at call time. Items and layout are
 * read once during Open, so later changes to them show at the next opening.
 */
#include "platform/gui/PopupList.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"
#include "platform/gui/Sprite.h"

namespace gui {

namespace {

// The list's own rectangle (its widget's, else its collider's) in the root's units.
Rect BoxInRoot(const engine::GameObject& object, const engine::GameObject& rootObject) {
  Rect own;
  if (const Widget* widget = object.GetComponent<Widget>())
    own = widget->localRect();
  else if (const BoxCollider* collider = object.GetComponent<BoxCollider>())
    own = collider->localBox();
  if (&object == &rootObject) return own;
  Affine2D m = Affine2D::Between(object, &rootObject);
  // Two opposite corners are mapped and sorted again, since a negative scale between the list and
  // the root would swap them.
  engine::Vec2 a = m.Apply({own.xMin, own.yMin}), b = m.Apply({own.xMax, own.yMax});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int TopSortingOrder(const engine::GameObject& rootObject) {
  // INT_MIN stands for "no panel found" and gives order 1; with panels at 0 and 5 the result is 6.
  int top = INT_MIN;
  for (const Panel* panel : rootObject.GetComponentsInChildren<Panel>()) top = std::max(top, panel->sortingOrder());
  return top == INT_MIN ? 1 : top + 1;
}

}  // namespace

void PopupList::SetValue(std::string value) {
  // Setting the current value again is no change, so no handler runs.
  if (value == value_) return;
  value_ = std::move(value);
  ShowValue();
  // Loops over a copy, because a handler may add or clear handlers while this runs.
  std::vector<std::function<void(const std::string&)>> handlers = onChange_;
  std::string now = value_;  // a handler may set another value
  for (auto& handler : handlers) handler(now);
}

void PopupList::SetValueLabel(Label* label) {
  valueLabel_ = label;
  ShowValue();
}

void PopupList::SetBackground(std::string atlas, std::string sprite) {
  backgroundAtlas_ = std::move(atlas);
  backgroundSprite_ = std::move(sprite);
}

void PopupList::ShowValue() {
  if (Label* label = valueLabel_.Get()) label->SetText(value_);
}

// VisitFields passes value_ on without calling ShowValue, so the label is brought in line here.
void PopupList::OnEnable() { ShowValue(); }

void PopupList::OnPointerClick() {
  if (isOpen())
    Close();
  else
    Open();
}

void PopupList::Open() {
  engine::GameObject* self = gameObject();
  const Root* root = self ? Root::Of(*self) : nullptr;
  // A second Open would overwrite list_ and leave the first list with nothing to close it.
  if (isOpen() || items_.empty() || !root || !isActiveAndEnabled()) return;
  engine::GameObject* rootObject = root->gameObject();
  Rect box = BoxInRoot(*self, *rootObject);
  // The handlers below run later, when this component may be gone; the handle then tests false and
  // they do nothing.
  engine::Handle<PopupList> handle(this);

  // Under the root, so that no clip or fade of the list's window cuts the open list.
  engine::GameObject* list = engine::GameObject::Create(kListName, rootObject);
  list->AddComponent<Panel>()->SetSortingOrder(TopSortingOrder(*rootObject));
  list_ = list;

  // Behind the items, over the whole screen (the list object sits at the root's origin).
  engine::GameObject* blocker = engine::GameObject::Create("Blocker", list);
  engine::Vec2 screen = root->viewport().VisibleSize();
  Widget* cover = blocker->AddComponent<Widget>();
  // Rounded up so that a fractional size leaves no uncovered strip: 1080.4 becomes 1081.
  cover->SetDimensions(static_cast<int>(std::ceil(screen.x)), static_cast<int>(std::ceil(screen.y)));
  // Below the labels at depth 1, so a click on an item reaches the item and not the blocker.
  cover->SetDepth(-10);
  blocker->AddComponent<BoxCollider>();
  ClickListener::Get(*blocker).SetOnClick([handle](engine::GameObject&) {
    if (handle) handle->Close();
  });

  // Three items of 70 with a padding of 8 give 3 * 70 + 16 = 226.
  float width = box.Width(),
        height = static_cast<float>(itemHeight_ * static_cast<int>(items_.size())) + 2 * padding_.y;
  // With y up, a box from -40 to 40 and height 226 put the top at -40 for Below, and at 266 for
  // Above, where the list's bottom edge then rests on 40.
  float top = position_ == PopupPosition::Below ? box.yMin : box.yMax + height;
  float centerX = box.Center().x;
  if (!backgroundAtlas_.empty() && !backgroundSprite_.empty()) {
    engine::GameObject* back = engine::GameObject::Create("Background", list);
    back->SetLocalPosition({centerX, top - height / 2, 0});
    Sprite* sprite = back->AddComponent<Sprite>();
    sprite->SetAtlas(backgroundAtlas_);
    sprite->SetSpriteName(backgroundSprite_);
    sprite->SetType(SpriteType::Sliced);
    sprite->SetDimensions(static_cast<int>(width), static_cast<int>(height));
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    engine::GameObject* item = engine::GameObject::Create(items_[i], list);
    // Centre of row i, counted down from the top: with top -40, padding 8 and height 70 the rows
    // sit at -83, -153 and -223.
    float y = top - padding_.y - (static_cast<float>(i) + 0.5f) * static_cast<float>(itemHeight_);
    item->SetLocalPosition({centerX, y, 0});
    Label* label = item->AddComponent<Label>();
    label->SetSupportEncoding(false);
    label->SetFont(font_);
    label->SetFontSize(fontSize_);
    label->SetDimensions(static_cast<int>(width - 2 * padding_.x), itemHeight_);
    label->SetDepth(1);
    label->SetText(items_[i]);
    label->SetColor(items_[i] == value_ ? highlightColor_ : textColor_);
    item->AddComponent<BoxCollider>();
    ClickListener& listener = ClickListener::Get(*item);
    // A copy, since items_ may be replaced while the list is open.
    std::string chosen = items_[i];
    listener.SetOnClick([handle, chosen](engine::GameObject&) {
      if (handle) handle->Choose(chosen);
    });
    listener.SetOnHover([handle](engine::GameObject& over, bool isOver) {
      if (handle) handle->Highlight(over, isOver);
    });
  }
}

void PopupList::Close() {
  engine::GameObject* list = list_.Get();
  // Cleared first, so isOpen() is already false and a nested Close returns at the check below.
  list_.Reset();
  if (!list) return;
  // Out of drawing and clicks at once; the object itself goes at the end of the frame.
  list->SetActive(false);
  engine::Object::Destroy(list);
}

void PopupList::Choose(const std::string& item) {
  // Closes before the value changes, so change handlers find the list closed and may open it
  // again. Choosing the current value just closes the list.
  Close();
  SetValue(item);
}

void PopupList::Highlight(engine::GameObject& item, bool over) {
  // The item's name is its text, so the chosen item keeps its highlight when the pointer leaves
  // it.
  if (Label* label = item.GetComponent<Label>())
    label->SetColor(over || item.Name() == value_ ? highlightColor_ : textColor_);
}

void PopupList::VisitFields(engine::FieldVisitor& v) {
  v.Field("items", items_);
  v.Field("value", value_);
  v.Field("valueLabel", valueLabel_);
  v.Field("font", font_);
  v.Field("fontSize", fontSize_);
  v.Field("textColor", textColor_);
  v.Field("highlightColor", highlightColor_);
  v.Field("backgroundAtlas", backgroundAtlas_);
  v.Field("backgroundSprite", backgroundSprite_);
  v.Field("itemHeight", itemHeight_);
  v.Field("padding", padding_);
  v.Field("position", position_);
}

}  // namespace gui

// PopupList: a selection list: a clickable object (it needs a BoxCollider) showing the chosen
// item, which opens a list of its items when clicked; clicking an item chooses it and closes
// the list, clicking anywhere else closes it without a change. Change handlers hear every new
// value. The open list is drawn above everything under the same root (its own panel, one
// sorting order above the highest there) and blocks clicks below it; each item is an object
// named after its text, so a script clicks "English" the way a player does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/gui/PointerHandler.h"

namespace gui {

class Label;

enum class PopupPosition { Below = 0, Above = 1 };

class PopupList : public engine::Component, public PointerHandler {
 public:
  // The name of the object that holds the open list (under the root).
  static constexpr const char* kListName = "PopupList(Items)";

  // --- items and value
  const std::vector<std::string>& items() const { return items_; }
  void SetItems(std::vector<std::string> items) { items_ = std::move(items); }
  void AddItem(std::string item) { items_.push_back(std::move(item)); }
  void ClearItems() { items_.clear(); }
  const std::string& value() const { return value_; }
  // Any text may be set (the caller checks the items if it must); handlers hear a change.
  void SetValue(std::string value);

  // --- look of the open list (UI units)
  // The label that shows the value; may be empty.
  engine::Handle<Label> valueLabel() const { return valueLabel_; }
  void SetValueLabel(Label* label);
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  engine::Color textColor() const { return textColor_; }
  void SetTextColor(engine::Color color) { textColor_ = color; }
  // The colour of the item under the pointer and of the chosen one.
  engine::Color highlightColor() const { return highlightColor_; }
  void SetHighlightColor(engine::Color color) { highlightColor_ = color; }
  // The background behind the items: a sliced sprite of an atlas; none when empty.
  const std::string& backgroundAtlas() const { return backgroundAtlas_; }
  const std::string& backgroundSprite() const { return backgroundSprite_; }
  void SetBackground(std::string atlas, std::string sprite);
  int itemHeight() const { return itemHeight_; }
  void SetItemHeight(int height) { itemHeight_ = height; }
  // Space around the items inside the background.
  engine::Vec2 padding() const { return padding_; }
  void SetPadding(engine::Vec2 padding) { padding_ = padding; }
  PopupPosition position() const { return position_; }
  void SetPosition(PopupPosition position) { position_ = position; }

  // --- the open list
  bool isOpen() const { return static_cast<bool>(list_); }
  void Open();
  void Close();
  // The object of the open list; null while closed.
  engine::GameObject* listObject() const { return list_.Get(); }

  // --- change handlers, called in the order added with the new value
  void AddOnChange(std::function<void(const std::string&)> handler) { onChange_.push_back(std::move(handler)); }
  void ClearOnChange() { onChange_.clear(); }

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void OnDisable() override { Close(); }
  void OnPointerClick() override;

 private:
  void Choose(const std::string& item);
  void Highlight(engine::GameObject& item, bool over);
  void ShowValue();

  std::vector<std::string> items_;
  std::string value_;
  engine::Handle<Label> valueLabel_;
  std::string font_;
  int fontSize_ = 40;
  engine::Color textColor_{1, 1, 1, 1};
  engine::Color highlightColor_{1, 0.85f, 0.3f, 1};
  std::string backgroundAtlas_;
  std::string backgroundSprite_;
  int itemHeight_ = 70;
  engine::Vec2 padding_{8, 8};
  PopupPosition position_ = PopupPosition::Below;
  std::vector<std::function<void(const std::string&)>> onChange_;

  engine::Handle<engine::GameObject> list_;
};

}  // namespace gui

/*
 * Looks up a reward panel's widgets by name inside its own subtree, writes their texts and wires
 * their clicks. A missing label or icon skips the step that needed it.
 */
#include "ads/RewardHelperBase.h"

#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/Widget.h"
#include "ui/GameUtility.h"

engine::GameObject* RewardHelperBase::Member(const std::string& name) const {
  return GameUtility::FindPart(*gameObject(), name);
}

void RewardHelperBase::SetLabel(const std::string& name, std::string text) const {
  if (auto* label = MemberAs<gui::Label>(name)) label->SetText(std::move(text));
}

void RewardHelperBase::SetAmountLabel(const std::string& name, std::string text) const {
  auto* label = MemberAs<gui::Label>(name);
  if (!label) return;
  label->SetText(std::move(text));
  engine::GameObject* row = label->gameObject()->Parent();
  engine::GameObject* icon = row ? row->FindChild("Icon") : nullptr;
  auto* iconWidget = icon ? icon->GetComponent<gui::Widget>() : nullptr;
  if (!iconWidget) return;
  constexpr float kGap = 16;
  const float iconWidth = iconWidget->width();
  // The text is set first, because the row is centred by the printed width of the new amount. With
  // an icon 40 wide and a text 104 wide, left is -80: the icon's centre goes to -60, the label's
  // left edge to -24, and the text ends at 80.
  const float left = -(iconWidth + kGap + label->printedSize().x) / 2;
  const engine::Vec3 iconAt = icon->localPosition();
  const engine::Vec3 labelAt = label->gameObject()->localPosition();
  icon->SetLocalPosition({left + iconWidth / 2, iconAt.y, iconAt.z});
  label->gameObject()->SetLocalPosition({left + iconWidth + kGap, labelAt.y, labelAt.z});
}

void RewardHelperBase::BindOnClick(engine::GameObject& button, std::function<void()> action) {
  gui::ClickListener::Get(button).SetOnClick([action = std::move(action)](engine::GameObject&) { action(); });
}

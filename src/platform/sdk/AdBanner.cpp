/*
 * Puts an ad strip at the top or bottom edge of the visible area, as a tree of widgets under the
 * given root. Creation stores the size and edge, builds the tree, then places it; building also
 * fills in the texts and registers for language changes, which fill them in again. Each update
 * advances the animation phase handed to the artwork and repeats the placement, so the strip
 * follows a change in the visible size.
 */
#include "platform/sdk/AdBanner.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/sdk/AdArtwork.h"
#include "platform/sdk/AdCopy.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AdPalette.h"
#include "platform/sdk/AdWidgets.h"

namespace sdk {
namespace {

using namespace ad_palette;

}  // namespace

AdBanner* AdBanner::Create(engine::GameObject& root, int width, int height, bool atTop, int sortingOrder) {
  engine::GameObject* object = engine::GameObject::Create(kObjectName, &root);
  auto* banner = object->AddComponent<AdBanner>();
  // At least 1 each way, so the scale worked out in Layout is never zero or negative.
  banner->width_ = std::max(1, width);
  banner->height_ = std::max(1, height);
  banner->atTop_ = atTop;
  banner->Build(sortingOrder);
  // Needs the strip that Build creates: Layout uses it without a null check.
  banner->Layout();
  return banner;
}

void AdBanner::Build(int sortingOrder) {
  engine::GameObject& self = *gameObject();
  AdWidgets::AddPanel(self, sortingOrder);

  // The contents are laid out for the standard strip and scaled to the size asked for.
  strip_ = engine::GameObject::Create("Creative", &self);
  AdWidgets::AddArt(*strip_, AdArtwork::Style::BannerScene, 960, 150, 0)->SetPalette(kStripTop, kStripBottom);
  strip_->AddComponent<gui::BoxCollider>();
  gui::ClickListener::Get(*strip_).SetOnClick([](engine::GameObject&) { AdMediation::OnBannerClicked(); });

  chip_ = engine::GameObject::Create("AdChip", strip_.Get());
  AdWidgets::AddArt(*chip_, AdArtwork::Style::Chip, 76, 36, 2, kChipYellow);
  auto* chipLabel = AdWidgets::AddText(*engine::GameObject::Create("Label", chip_.Get()), 68, 30, 24, kInk, 3);
  chipLabel_ = chipLabel;

  title_ = engine::GameObject::Create("Title", strip_.Get());
  auto* title = AdWidgets::AddText(*title_, 330, 52, 40, {1, 1, 1, 1}, 2);
  // Pivot at the left middle, so the position FitChip sets is where the title starts, whatever its
  // length.
  title->SetPivot({0, 0.5f});
  titleLabel_ = title;

  text_ = engine::GameObject::Create("Text", strip_.Get());
  auto* text = AdWidgets::AddText(*text_, 420, 44, 30, {0.85f, 0.9f, 1, 1}, 2);
  text->SetPivot({0, 0.5f});
  textLabel_ = text;
  // The strip spans -480 to 480, so this is x = -320, 160 units in; the artwork's icon ends 144
  // units in.
  text_->SetLocalPosition({-480 + 150 + 10, -30, 0});

  button_ = engine::GameObject::Create("ActionBtn", strip_.Get());
  AdWidgets::AddArt(*button_, AdArtwork::Style::Chip, 250, 84, 2, kGreen);
  auto* action = AdWidgets::AddText(*engine::GameObject::Create("Label", button_.Get()), 226, 60, 32, {1, 1, 1, 1}, 3);
  actionLabel_ = action;
  action->SetEffectStyle(gui::LabelEffect::Outline);
  action->SetEffectColor(kDarkGreen);
  // Half the button's 250 width and a 24 margin in from the right edge: centre at x = 331.
  button_->SetLocalPosition({480 - 24 - 125, 0, 0});
  ApplyCopy();
  // The listener tests a handle instead of keeping a bare pointer to the banner.
  engine::Handle<AdBanner> banner(this);
  languageListener_ = gui::Localization::AddListener([banner] {
    if (banner) banner->ApplyCopy();
  });
}

void AdBanner::ApplyCopy() {
  if (chipLabel_) chipLabel_->SetText(AdCopy::Text("ad"));
  // Must follow the chip's new text, whose printed width it measures.
  FitChip();
  if (titleLabel_) titleLabel_->SetText(AdCopy::Text("banner_title"));
  if (textLabel_) textLabel_->SetText(AdCopy::Text("banner_text"));
  if (actionLabel_) actionLabel_->SetText(AdCopy::Text("learn_more"));
}

// The chip grows with its word ("Ad", "Anzeige") rather than shrinking it, and the title
// follows it on the same line.
void AdBanner::FitChip() {
  constexpr float kLeft = -480 + 150 + 10;
  float width = 76;
  if (chipLabel_) {
    chipLabel_->SetOverflowMethod(gui::LabelOverflow::ResizeFreely);
    // 10 units of padding each side, never under 76: a word 90 wide gives a chip of 110, centred
    // at -265, with the title starting at -196.
    width = std::max(width, chipLabel_->printedSize().x + 20);
  }
  if (auto* art = chip_ ? chip_->GetComponent<gui::Widget>() : nullptr) art->SetDimensions(static_cast<int>(width), 36);
  if (chip_) chip_->SetLocalPosition({kLeft + width / 2, 30, 0});
  if (title_) title_->SetLocalPosition({kLeft + width + 14, 30, 0});
}

void AdBanner::OnDestroy() { gui::Localization::RemoveListener(languageListener_); }

void AdBanner::Layout() {
  const engine::Vec2 visible = AdWidgets::VisibleSize(*gameObject());
  // The origin is the centre: with 1920 visible, a 150-high banner sits at 885 or -885, flush with
  // its edge.
  float y = atTop_ ? visible.y / 2 - height_ / 2.0f : -visible.y / 2 + height_ / 2.0f;
  gameObject()->SetLocalPosition({0, y, 0});
  strip_->SetLocalScale({width_ / 960.0f, height_ / 150.0f, 1});
}

void AdBanner::Update() {
  phase_ += engine::Time::deltaTime();
  if (auto* art = strip_ ? strip_->GetComponent<AdArtwork>() : nullptr) art->SetPhase(phase_);
  Layout();
}

}  // namespace sdk

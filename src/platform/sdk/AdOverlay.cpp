/*
 * Builds a full-screen ad from child objects, then redraws, counts down and lays it out again each
 * frame. Clicks and the end of the video are passed to AdMediation's static functions, so the
 * handlers hold no pointer to the overlay. The kind decides which parts exist; a part that was not
 * built keeps an empty handle, which the later steps skip.
 */
#include "platform/sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/sdk/AdArtwork.h"
#include "platform/sdk/AdCopy.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AdPalette.h"
#include "platform/sdk/AdWidgets.h"

namespace sdk {
namespace {

using namespace ad_palette;

engine::GameObject* Child(engine::GameObject& parent, const char* name) {
  return engine::GameObject::Create(name, &parent);
}

void Clickable(engine::GameObject& object, gui::ClickListener::ClickHandler onClick) {
  object.AddComponent<gui::BoxCollider>();
  gui::ClickListener::Get(object).SetOnClick(std::move(onClick));
}

void Place(const engine::Handle<engine::GameObject>& object, float x, float y) {
  if (object) object->SetLocalPosition({x, y, 0});
}

}  // namespace

// Kind and length are set before Build and RefreshTexts, which choose parts and wording from them.
// A negative video length becomes 0, and such a video ends on its first Update.
AdOverlay* AdOverlay::Create(engine::GameObject& root, Kind kind, double videoSeconds, int sortingOrder) {
  engine::GameObject* object = Child(root, kObjectName);
  auto* overlay = object->AddComponent<AdOverlay>();
  overlay->kind_ = kind;
  overlay->length_ = kind == Kind::RewardedVideo ? std::max(0.0, videoSeconds) : 0;
  overlay->secondsLeft_ = overlay->length_;
  // Rounded up as in Update, so the first frame sees no change: 15 stays on display until 14
  // seconds or fewer are left.
  overlay->shownSeconds_ = static_cast<int>(std::ceil(overlay->length_));
  overlay->Build(sortingOrder);
  overlay->Layout();
  overlay->RefreshTexts();
  return overlay;
}

// Depths stack the parts: backdrop 0, creative 1, chips and bar 2, texts 3, close button 4.
void AdOverlay::Build(int sortingOrder) {
  engine::GameObject& self = *gameObject();
  AdWidgets::AddPanel(self, sortingOrder);

  bool video = kind_ == Kind::RewardedVideo;
  backdrop_ = Child(self, "Backdrop");
  AdWidgets::AddArt(*backdrop_, AdArtwork::Style::Backdrop, 1080, 1920, 0, kBackdrop);
  // Swallows the clicks that would reach the game through the letterbox of the creative.
  backdrop_->AddComponent<gui::BoxCollider>();

  scene_ = Child(self, "Creative");
  AdWidgets::AddArt(*scene_, AdArtwork::Style::VideoScene, 1080, 1350, 1)
      ->SetPalette(video ? kVideoSky : kInterstitialSky, video ? kVideoDusk : kInterstitialDusk);
  Clickable(*scene_, [](engine::GameObject&) { AdMediation::OnOverlayClicked(); });

  chip_ = Child(self, "AdChip");
  AdWidgets::AddArt(*chip_, AdArtwork::Style::Chip, 120, 60, 2, kChipYellow);
  chipLabel_ = Child(*chip_, "Label");
  // Lets the label grow past 104 for a longer word, since Layout sizes the chip from the printed
  // width.
  AdWidgets::AddText(*chipLabel_, 104, 50, 34, kInk, 3)->SetOverflowMethod(gui::LabelOverflow::ResizeFreely);

  title_ = Child(self, "Title");
  gui::Label* title = AdWidgets::AddText(*title_, 600, 60, 40, {1, 1, 1, 1}, 3);
  // A left-centre pivot makes the title's x its left edge, which Layout sets 20 units past the
  // chip.
  title->SetPivot({0, 0.5f});

  if (video) {
    timerChip_ = Child(self, "TimerChip");
    AdWidgets::AddArt(*timerChip_, AdArtwork::Style::Chip, 560, 76, 2, kShade);
    // A sibling, not a child: the chip's see-through shade would fade the text too.
    timer_ = Child(self, "Timer");
    AdWidgets::AddText(*timer_, 520, 60, 34, {1, 1, 1, 1}, 3);
    progress_ = Child(self, "Progress");
    AdWidgets::AddArt(*progress_, AdArtwork::Style::ProgressBar, 960, 16, 2);
  }

  actionButton_ = Child(self, "ActionBtn");
  AdWidgets::AddArt(*actionButton_, AdArtwork::Style::Chip, 560, 116, 2, kGreen);
  Clickable(*actionButton_, [](engine::GameObject&) { AdMediation::OnOverlayClicked(); });
  actionLabel_ = Child(*actionButton_, "Label");
  gui::Label* action = AdWidgets::AddText(*actionLabel_, 500, 80, 44, {1, 1, 1, 1}, 3);
  action->SetEffectStyle(gui::LabelEffect::Outline);
  action->SetEffectColor(kDarkGreen);
  action->SetEffectDistance({2, 2});

  closeButton_ = Child(self, kCloseButtonName);
  AdWidgets::AddArt(*closeButton_, AdArtwork::Style::CloseButton, 104, 104, 4);
  Clickable(*closeButton_, [](engine::GameObject&) { AdMediation::CloseFullScreenAd(); });
}

// Coordinates start at the screen's centre: a visible 1080 × 1920 gives top 960 and left -540.
void AdOverlay::Layout() {
  const engine::Vec2 visible = AdWidgets::VisibleSize(*gameObject());
  float top = visible.y / 2, bottom = -visible.y / 2, left = -visible.x / 2, right = visible.x / 2;
  // Rounding up and adding 2 lets the backdrop overlap the screen's edges, so no sliver of the
  // game shows.
  if (auto* art = backdrop_ ? backdrop_->GetComponent<AdArtwork>() : nullptr)
    art->SetDimensions(static_cast<int>(std::ceil(visible.x)) + 2, static_cast<int>(std::ceil(visible.y)) + 2);
  Place(scene_, 0, -20);
  // The chip takes the width of its word ("Anzeige" is longer than "Ad"); the title follows it.
  float chipWidth = 120;
  // Leaves 20 units on each side of the word, with a minimum of 100. A word 90 wide gives a chip
  // of 130, centred at -435 on a 1080 screen, and the title starts at -350.
  if (chipLabel_) chipWidth = std::max(100.0f, chipLabel_->GetComponent<gui::Label>()->printedSize().x + 40);
  if (auto* chip = chip_ ? chip_->GetComponent<AdArtwork>() : nullptr) chip->SetWidth(static_cast<int>(chipWidth));
  Place(chip_, left + 40 + chipWidth / 2, top - 90);
  Place(title_, left + 60 + chipWidth, top - 90);
  Place(closeButton_, right - 84, top - 90);
  Place(timerChip_, 0, top - 200);
  Place(timer_, 0, top - 200);
  // The creative is 1350 high and centred at -20, so its lower edge is at -695; the bar sits 30
  // below that.
  Place(progress_, 0, -20 - 675 - 30);
  Place(actionButton_, 0, bottom + 150);
}

void AdOverlay::RefreshTexts() {
  bool video = kind_ == Kind::RewardedVideo;
  if (chipLabel_) chipLabel_->GetComponent<gui::Label>()->SetText(AdCopy::Text("ad"));
  if (title_) title_->GetComponent<gui::Label>()->SetText(AdCopy::Text(video ? "sponsored_video" : "sponsored"));
  if (actionLabel_) actionLabel_->GetComponent<gui::Label>()->SetText(AdCopy::Text("learn_more"));
  if (!timer_) return;
  auto* timer = timer_->GetComponent<gui::Label>();
  if (ended_) {
    timer->SetText(AdCopy::Text("reward_granted"));
    timer->SetColor({0.98f, 0.96f, 0.0f, 1});
  } else {
    timer->SetText(AdCopy::Format("reward_in", std::to_string(shownSeconds_)));
  }
}

void AdOverlay::Update() {
  double dt = engine::Time::deltaTime();
  phase_ += static_cast<float>(dt);
  if (auto* art = scene_ ? scene_->GetComponent<AdArtwork>() : nullptr) art->SetPhase(phase_);
  if (kind_ == Kind::RewardedVideo && !ended_) {
    secondsLeft_ = std::max(0.0, secondsLeft_ - dt);
    if (secondsLeft_ <= 0) {
      // Set before the network is told, so ended() is already true inside that call and the branch
      // cannot run twice. Update goes on using its members afterwards, so the call must not
      // destroy this component on the spot.
      ended_ = true;
      RefreshTexts();
      AdMediation::OnVideoEnded();
    }
  }
  int seconds = static_cast<int>(std::ceil(secondsLeft_));
  // Rewrites the text only when the whole second changes. An interstitial stays at 0 and never
  // gets here.
  if (seconds != shownSeconds_ && !ended_) {
    shownSeconds_ = seconds;
    RefreshTexts();
  }
  // With 5 of 15 seconds left the bar stands at about 0.67; a zero length shows it full and avoids
  // dividing by zero.
  if (auto* bar = progress_ ? progress_->GetComponent<AdArtwork>() : nullptr)
    bar->SetProgress(length_ > 0 ? static_cast<float>(1 - secondsLeft_ / length_) : 1.0f);
  // Repeated each frame to follow changes in the visible size and the chip word's printed width.
  Layout();
}

}  // namespace sdk

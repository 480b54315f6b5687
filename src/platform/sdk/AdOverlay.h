// AdOverlay: the full-screen ad the simulated network shows: the object "AdOverlay" under the
// network's own UI root, with a panel above every game window, a backdrop that swallows clicks
// meant for the game, the animated creative, and the close button "_CloseBtn". A rewarded
// video counts down its length and tells the network when it has ended; an interstitial has
// nothing to wait for. Closing goes through AdMediation, which owns the session.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace gui {
class Label;
}

namespace sdk {

class AdArtwork;

class AdOverlay : public engine::Component {
 public:
  enum class Kind { RewardedVideo, Interstitial };

  static constexpr const char* kObjectName = "AdOverlay";
  static constexpr const char* kCloseButtonName = "_CloseBtn";

  // Builds the overlay as a child of `root` (an object with a gui::Root).
  static AdOverlay* Create(engine::GameObject& root, Kind kind, double videoSeconds, int sortingOrder);

  Kind kind() const { return kind_; }
  double secondsLeft() const { return secondsLeft_; }
  bool ended() const { return ended_; }

 protected:
  void Update() override;

 private:
  void Build(int sortingOrder);
  // Places the parts for the screen's visible size (a tall phone shows more above and below).
  void Layout();
  void RefreshTexts();

  Kind kind_ = Kind::RewardedVideo;
  double length_ = 0;
  double secondsLeft_ = 0;
  bool ended_ = false;
  float phase_ = 0;
  int shownSeconds_ = -1;

  engine::Handle<engine::GameObject> backdrop_, scene_, topBar_, chip_, chipLabel_, title_, timerChip_, timer_,
      closeButton_, progress_, actionButton_, actionLabel_;
};

}  // namespace sdk

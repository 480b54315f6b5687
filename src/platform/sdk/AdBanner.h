// AdBanner: the simulated network's banner, the object "AdBanner" under its UI root: a strip of
// the loaded size (960 × 150 by default) centred at the bottom (or top) of the screen, above the
// game's windows and below a full-screen ad. A click on it is reported through AdMediation.
// Its words follow the toolkit's language, also when the game changes it while it shows.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace gui {
class Label;
}

namespace sdk {

class AdBanner : public engine::Component {
 public:
  static constexpr const char* kObjectName = "AdBanner";

  static AdBanner* Create(engine::GameObject& root, int width, int height, bool atTop, int sortingOrder);

  int width() const { return width_; }
  int height() const { return height_; }
  // A new creative: the animation starts again.
  void Restart() { phase_ = 0; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Build(int sortingOrder);
  void ApplyCopy();
  void FitChip();
  void Layout();

  int width_ = 960;
  int height_ = 150;
  bool atTop_ = false;
  float phase_ = 0;
  engine::Handle<engine::GameObject> strip_, chip_, title_, text_, button_;
  engine::Handle<gui::Label> chipLabel_, titleLabel_, textLabel_, actionLabel_;
  int languageListener_ = 0;
};

}  // namespace sdk

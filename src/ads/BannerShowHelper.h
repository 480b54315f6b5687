// BannerShowHelper: keeps the main screen's bottom banner loaded and shown. It registers with
// the banner controller when it starts (not in an editor build) and loads; a banner that loads
// is shown at MainBannner, a load that fails is tried again Banner_interval seconds later, and
// so on until one loads. Needs AdManager initialised (the start-up does that before the main
// screen); without a banner controller it logs and does nothing.
#pragma once

#include "ui/ComponentBase.h"

class BannerShowHelper : public ComponentBase {
 public:
  // Seconds of game time between a failed load and the next try.
  static constexpr float Banner_interval = 30.0f;

  void ShowBanner();
  void BannerListener(bool loaded);
  void LoadBanner();

 protected:
  void OnComponentInit() override;
};

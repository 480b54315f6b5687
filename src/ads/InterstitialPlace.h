// InterstitialPlace: the window closings that may show an interstitial.
#pragma once

enum class InterstitialPlace {
  Shop_close = 0,
  Answer_close = 1,
  Reward_close = 2,
};

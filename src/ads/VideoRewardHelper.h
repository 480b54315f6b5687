// VideoRewardHelper: a reward panel paid by a rewarded video or (mostly) by diamonds. The video
// button goes through PlayVideoUtils with the ad place numbered like the panel's reward type;
// a watched video grants and closes, a failed one leaves the window open. The diamond button
// opens the shop when the diamonds do not cover the price, and takes nothing then.
#pragma once

#include <string>

#include "ads/RewardHelperBase.h"

class VideoRewardHelper : public RewardHelperBase {
 public:
  void BindClickEvent() override;

  void OnVideoBtnClick();
  void VideoCallBack(bool isSuccess);
  void OnDiamondBtnClick();
  // Takes the offer down and closes the watch-video window.
  virtual void CloseView();

 protected:
  // Panels without a diamond button (free diamonds) say so.
  virtual bool HasDiamondBtn() const { return true; }

  // The configured amounts of this panel's reward type.
  int VideoAmount() const;
  int DiamondAmount() const;
  int DiamondPrice() const;
  // "X{0}" with numerator / denominator to two decimals, trailing zeros dropped ("X2.5", "X3");
  // X0 when the denominator is 0.
  static std::string MultipleText(int numerator, int denominator);
};

// OfflineView: the "welcome back" window that offers what the trainer earned while the player
// was away: collected plainly, multiplied after a rewarded video, or multiplied for diamonds.
// Every way out grants through the goods gate, resets OfflineManager's OfflineTime and closes.
// It fills itself when its component starts (not on show), the frame after it was opened.
#pragma once

#include <cstdint>
#include <string>

#include "core/BigNumber.h"
#include "ui/WindowBase.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui

class OfflineView : public WindowBase {
 public:
  // --- the plain reward and the two factors, as taken when the window started
  const BigNumber& StrengthAddValue() const { return _strengthAddValue; }
  const BigNumber& CoinValue() const { return _coinValue; }
  int32_t AdRate() const { return _adRate; }
  int32_t DiamondRate() const { return _diamondRate; }

  // The strength label's text: the current strength and the gain in the gain colour.
  static std::string StrengthGainText(BigNumber strength, BigNumber gain);
  // The extra percentage a factor pays: 3 gives "200".
  static std::string ExtraPercentText(int32_t rate);

 protected:
  void OnStartWindow() override;

 private:
  void BindButtons();
  void FillView();
  void FillStrength();

  void OnCloseBtnClick();
  void OnVideoBtnClick();
  void OnDiamondBtnClick();
  // Adds `rate` times the plain reward, then closes.
  void GrantAndClose(int32_t rate);

  BigNumber _strengthAddValue;
  BigNumber _coinValue;
  int32_t _adRate = 1;
  int32_t _diamondRate = 1;
};

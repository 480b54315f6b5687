// LoadingView: the splash shown once per launch. Its bar fills over a fixed two seconds of game
// time with the percentage beside it; when it is full the music starts and the game moves on to
// the character choice (a player who never confirmed one) or to the main window, and the
// splash closes.
#pragma once

#include "platform/engine/Object.h"
#include "ui/WindowBase.h"

namespace gui {
class Label;
class Sprite;
}  // namespace gui

class LoadingView : public WindowBase {
 public:
  static constexpr float loadingTime = 2.0f;

  float currentValue() const { return currentValue_; }
  bool progressLoadEnd() const { return _progressLoadEnd; }
  gui::Sprite* LoadingBarSprite() const { return _LoadingBarSprite.Get(); }
  gui::Label* PercentageLabel() const { return _PercentageLabel.Get(); }

  // "37.50": the percentage shown while loading, two decimals.
  static std::string PercentageText(float currentValue);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnCreatWindow() override;
  void OnShowWindow(ContextData contextData) override;
  void OnWindowUpdate() override;

 private:
  void ShowProgress();
  void SetBarFill(float amount);
  void FinishLoading();

  engine::Handle<gui::Sprite> _LoadingBarSprite;
  engine::Handle<gui::Label> _PercentageLabel;
  int fullBarWidth_ = 0;
  float currentValue_ = 0;
  bool _progressLoadEnd = false;
};

// AdArtwork: the simulated ad network's own drawings, made of plain shapes so that the stand-in
// needs no art of the game: the animated scene of a sponsored video, the banner's creative, and
// the overlay's parts (backdrop, close button, chips, progress bar). The scene moves with the
// widget's `phase` (seconds), which its owner advances. The banner's still parts are drawn once
// into a texture at the size shown and copied (the canvas's art cache); only what moves is drawn
// each frame.
#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/Widget.h"
#include "platform/sdk/AdPalette.h"

namespace sdk {

class AdArtwork : public gui::Widget {
 public:
  enum class Style {
    Backdrop,     // a flat fill of the widget's colour
    VideoScene,   // sky, sun, rolling hills and a bouncing ball
    BannerScene,  // the banner's strip with a small bouncing-ball icon
    CloseButton,  // a dark disc with a white cross
    Chip,         // a rounded pill of the widget's colour
    ProgressBar,  // a track with `progress` of it filled
  };

  Style style() const { return style_; }
  void SetStyle(Style style) { style_ = style; }
  // Seconds since the creative started; drives the animation.
  float phase() const { return phase_; }
  void SetPhase(float phase) { phase_ = phase; }
  // 0..1, for the progress bar.
  float progress() const { return progress_; }
  void SetProgress(float progress) { progress_ = progress; }
  // The creative's two colours (sky top and bottom, banner gradient); chips use the widget colour.
  void SetPalette(engine::Color top, engine::Color bottom) { top_ = top, bottom_ = bottom; }

 protected:
  void OnDraw(const gui::DrawContext& context) override;

 private:
  void DrawVideoScene(const gui::DrawContext& context) const;
  void DrawBannerScene(const gui::DrawContext& context) const;

  Style style_ = Style::Backdrop;
  float phase_ = 0;
  float progress_ = 0;
  engine::Color top_ = ad_palette::kVideoSky;
  engine::Color bottom_ = ad_palette::kVideoDusk;
};

}  // namespace sdk

#include "ui/ScreenAdpater.h"

#include <cstdint>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Widget.h"

void ScreenAdpater::Adapt() {
  gui::Widget* widget = FindWidget();
  if (!widget) return;
  // Whole-number arithmetic: in floats the exact factors (4/3 on a 1536 × 2048 screen) come out
  // a hair short and the truncation would leave a one-unit gap at the edge.
  const int64_t w = engine::Screen::width(), h = engine::Screen::height();
  const int64_t refW = static_cast<int64_t>(originWidth), refH = static_cast<int64_t>(originHeight);
  if (h * refW > refH * w)
    widget->SetHeight(static_cast<int>(widget->height() * h * refW / (w * refH)));
  else
    widget->SetWidth(static_cast<int>(widget->width() * refH * w / (refW * h)));
}

gui::Widget* ScreenAdpater::FindWidget() const {
  if (auto* sprite = gameObject()->GetComponent<gui::Sprite>()) return sprite;
  if (auto* image = gameObject()->GetComponent<gui::Image>()) return image;
  return gameObject()->GetComponent<gui::Widget>();
}

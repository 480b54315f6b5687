// ScreenAdpater: stretches a full-screen widget (a background) when it is created so that it
// covers a screen of any shape: taller screens make it taller, wider ones wider.
#pragma once

#include "platform/engine/Component.h"

namespace gui {
class Widget;
}

class ScreenAdpater : public engine::Component {
 public:
  static constexpr float originWidth = 1080;
  static constexpr float originHeight = 1920;
  static constexpr float originRatio = originHeight / originWidth;

  // Stretches the object's widget for the current screen (what creation does).
  void Adapt();

 protected:
  void Awake() override { Adapt(); }

 private:
  // The sprite, else the texture widget, else the plain widget of the object; null for none.
  gui::Widget* FindWidget() const;
};

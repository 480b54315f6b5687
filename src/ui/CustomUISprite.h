// CustomUISprite: a sprite with its own grey state drawn by the "Custom/Gray" shader (a set
// grey material marks the state), and a visibility that keeps its place by scaling to zero.
#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/gui/Sprite.h"

namespace gui {
class Panel;
}

class CustomUISprite : public gui::Sprite {
 public:
  void SetGray();
  void SetNormal();
  bool IsGray() const { return _GrayMaterial != nullptr; }
  // Local scale (1, 1, 1) or (0, 0, 0).
  void SetVisible(bool isVisible);

  engine::Handle<gui::Panel> _ParentPanel;
  std::shared_ptr<engine::Material> _GrayMaterial;

 private:
  void RefreshPanel();

  std::shared_ptr<engine::Material> normalMaterial_;
};

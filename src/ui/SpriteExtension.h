// SpriteExtension: the grey and normal states of a toolkit sprite (buy and upgrade buttons).
// The state rides on the sprite's object as this component, added on first use: the grey
// material made once per sprite, the normal material it replaces, and the cached parent panel.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Material;
}
namespace gui {
class Panel;
class Sprite;
}  // namespace gui

class SpriteExtension : public engine::Component {
 public:
  // Enables the object's click collider exactly when `isActive` (when it has one), then shows
  // the sprite and the sprites on it (its icons) normal when active, all grey otherwise: an
  // unaffordable button reads as one grey button, not a coloured coin on grey.
  static void SetBtnState(gui::Sprite& sprite, bool isActive);
  // Draws the sprite with a "UI/Sprite/Gray" material of its current main texture.
  static void SetGray(gui::Sprite& sprite);
  // Draws the sprite with the material it had before SetGray.
  static void SetNormal(gui::Sprite& sprite);

  // The state on a sprite's object; null before its first SetGray or SetNormal.
  static SpriteExtension* Of(const gui::Sprite& sprite);

  bool isSetGray = false;
  std::shared_ptr<engine::Material> _GrayMaterial;
  engine::Handle<gui::Panel> _ParentPanel;

 private:
  static SpriteExtension& Ensure(gui::Sprite& sprite);
  // Disables and enables the nearest panel above so that it rebuilds its draw calls.
  void RefreshPanel();

  std::shared_ptr<engine::Material> normalMaterial_;
};

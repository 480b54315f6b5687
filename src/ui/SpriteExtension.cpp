/*
 * Switches sprites between their normal material and a grey one, keeping what is needed to switch
 * back in a component on the sprite's object. A button change applies the switch to each sprite
 * found under it, and each switch ends by refreshing the parent panel.
 */
#include "ui/SpriteExtension.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Sprite.h"

void SpriteExtension::SetBtnState(gui::Sprite& sprite, bool isActive) {
  if (auto* collider = sprite.gameObject()->GetComponent<gui::BoxCollider>()) collider->SetEnabled(isActive);
  for (gui::Sprite* part : sprite.gameObject()->GetComponentsInChildren<gui::Sprite>(true)) {
    if (isActive)
      SetNormal(*part);
    else
      SetGray(*part);
  }
}

void SpriteExtension::SetGray(gui::Sprite& sprite) {
  SpriteExtension& state = Ensure(sprite);
  // Saved only on the change from normal to grey. A second SetGray in a row would otherwise record
  // the grey material as the normal one, and SetNormal could not bring the old look back.
  if (!state.isSetGray) state.normalMaterial_ = sprite.material();
  if (!state._GrayMaterial) {
    state._GrayMaterial = std::make_shared<engine::Material>(std::string(gui::MaterialLook::kGrayShader));
    // Without a material of its own the sprite draws straight from its atlas.
    state._GrayMaterial->SetMainTexture(state.normalMaterial_ ? state.normalMaterial_->mainTexture() : sprite.atlas());
  }
  state.isSetGray = true;
  sprite.SetMaterial(state._GrayMaterial);
  state.RefreshPanel();
}

void SpriteExtension::SetNormal(gui::Sprite& sprite) {
  SpriteExtension& state = Ensure(sprite);
  // A sprite that was never greyed has no saved material, so restoring without this check would
  // replace its current one with null.
  if (state.isSetGray) sprite.SetMaterial(state.normalMaterial_);
  state.isSetGray = false;
  state.RefreshPanel();
}

SpriteExtension* SpriteExtension::Of(const gui::Sprite& sprite) {
  return sprite.gameObject()->GetComponent<SpriteExtension>();
}

SpriteExtension& SpriteExtension::Ensure(gui::Sprite& sprite) {
  if (SpriteExtension* state = Of(sprite)) return *state;
  return *sprite.gameObject()->AddComponent<SpriteExtension>();
}

void SpriteExtension::RefreshPanel() {
  if (!_ParentPanel) _ParentPanel = gui::Panel::Find(*gameObject());
  if (!_ParentPanel) return;
  _ParentPanel->SetEnabled(false);
  _ParentPanel->SetEnabled(true);
}

/*
 * Switches a sprite between its own material and a gray one, then turns the parent panel off and
 * on again.
 */
#include "ui/CustomUISprite.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/Panel.h"

void CustomUISprite::SetGray() {
  // The normal material is saved only when no gray one exists, so a repeated SetGray cannot save
  // the gray one in its place.
  if (!_GrayMaterial) {
    normalMaterial_ = material();
    _GrayMaterial = std::make_shared<engine::Material>(std::string(gui::MaterialLook::kCustomGrayShader));
    _GrayMaterial->SetMainTexture(normalMaterial_ ? normalMaterial_->mainTexture() : atlas());
  }
  SetMaterial(_GrayMaterial);
  RefreshPanel();
}

void CustomUISprite::SetNormal() {
  if (_GrayMaterial) SetMaterial(normalMaterial_);
  _GrayMaterial.reset();
  RefreshPanel();
}

void CustomUISprite::SetVisible(bool isVisible) {
  // Hides by zero scale, so the object's active state is unchanged.
  gameObject()->SetLocalScale(isVisible ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 0});
}

void CustomUISprite::RefreshPanel() {
  if (!_ParentPanel) _ParentPanel = gui::Panel::Find(*gameObject());
  if (!_ParentPanel) return;
  _ParentPanel->SetEnabled(false);
  _ParentPanel->SetEnabled(true);
}

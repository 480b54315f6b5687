/*
 * Turns a sprite's rectangle into shares of its texture in Awake and writes them to the sprite's
 * material in Start.
 */
#include "ui/FlowLightHelpTool.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/gui/Sprite.h"
#include "platform/render/Atlas.h"

void FlowLightHelpTool::CalculateRates(gui::Rect r, float textureWidth, float textureHeight) {
  // Avoids dividing by zero; the rates keep their earlier values, at first 1, 1, 0, 0.
  if (textureWidth <= 0 || textureHeight <= 0) return;
  widthRate = r.Width() / textureWidth;
  heightRate = r.Height() / textureHeight;
  xOffsetRate = r.xMin / textureWidth;
  // Flips the top-based y: in a texture 200 high, yMin 50 and height 100 give (200 - 50 - 100) /
  // 200 = 0.25.
  yOffsetRate = (textureHeight - r.yMin - r.Height()) / textureHeight;
}

void FlowLightHelpTool::Awake() {
  sprite = gameObject()->GetComponent<gui::Sprite>();
  if (!sprite) return;
  if (const render::AtlasSprite* entry = sprite->GetAtlasSprite())
    CalculateRates({0, 0, entry->size.x, entry->size.y}, entry->size.x, entry->size.y);
}

// Written once, so a material assigned later does not receive the rates.
void FlowLightHelpTool::Start() {
  if (!sprite) return;
  engine::Material* material = sprite->material().get();
  if (!material) return;
  material->SetFloat("_WidthRate", widthRate);
  material->SetFloat("_HeightRate", heightRate);
  material->SetFloat("_XOffset", xOffsetRate);
  material->SetFloat("_YOffset", yOffsetRate);
}

// FlowLightHelpTool: tells a sweep shader where a sprite sits in its atlas texture, as shares
// of the texture ("_WidthRate", "_HeightRate", "_XOffset", "_YOffset"; the y offset counted
// from the bottom), so that the band runs over the sprite and not over the whole texture. The
// rates are taken at creation and handed to the sprite's material when the component starts.
// Atlases of this game keep each sprite in a texture of its own, so they come out as the whole
// texture; the general form serves packed textures.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/gui/Geometry.h"

namespace gui {
class Sprite;
}

class FlowLightHelpTool : public engine::Component {
 public:
  // The rates for a rectangle (x, y from the top left, in texels) of a texture of that size.
  void CalculateRates(gui::Rect spriteRect, float textureWidth, float textureHeight);

  float WidthRate() const { return widthRate; }
  float HeightRate() const { return heightRate; }
  float XOffsetRate() const { return xOffsetRate; }
  float YOffsetRate() const { return yOffsetRate; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  float widthRate = 1;
  float heightRate = 1;
  float xOffsetRate = 0;
  float yOffsetRate = 0;
  engine::Handle<gui::Sprite> sprite;
};

/*
 * Translates a material's shader name and properties into the few drawing options the toolkit
 * supports, leaving the defaults for a null material.
 */
#include "platform/gui/MaterialLook.h"

namespace gui {

MaterialLook MaterialLook::Of(const engine::Material* material) {
  MaterialLook look;
  if (!material) return look;
  const std::string& shader = material->shaderName();
  look.grey = shader == kGrayShader || shader == kCustomGrayShader;
  look.additive = shader.ends_with("Additive");
  look.clipped = shader == kScrollClipAdditiveShader;
  // Left unset when the material has no area, so the drawing code can tell that from a rectangle
  // of zeros.
  if (look.clipped && material->HasVector(kArea)) look.area = material->GetVector(kArea);
  if (material->GetFloat(kIsOpenFlowLight) != 0) {
    LightBand band;
    band.center = material->GetFloat(kFlowLightOffset);
    // The property is the full width: 0.3 reaches 0.15 to each side of the centre line.
    if (material->HasFloat(kFlowLightWidth)) band.halfWidth = material->GetFloat(kFlowLightWidth) / 2;
    if (material->HasVector(kFlowLightColor)) {
      engine::Vec4 c = material->GetVector(kFlowLightColor);
      band.color = {c.x, c.y, c.z, c.w};
    }
    look.band = band;
  }
  return look;
}

}  // namespace gui

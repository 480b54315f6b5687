// Image: a widget that shows a whole texture of the assets ("Textures/Background": PNG, JPEG
// or SVG), or an image file by absolute path (a picture saved in the data folder), stretched
// over its rectangle. SVG textures are rasterised at the size shown.
#pragma once

#include <string>

#include "platform/gui/Widget.h"

namespace gui {

class Image : public Widget {
 public:
  const std::string& texture() const { return texture_; }
  void SetTexture(std::string resourcePath) { texture_ = std::move(resourcePath); }

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnDraw(const DrawContext& context) override;

 private:
  std::string texture_;
  RasterSizeMemory rasterSize_;
};

}  // namespace gui

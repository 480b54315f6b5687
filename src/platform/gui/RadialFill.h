// RadialFill: a radial fill on a sprite that stays upright, drawn cheaply: every whole quarter
// it covers as a plain copy, and of the quarter the fill ends in whatever box of it is filled,
// leaving one triangle (a textured triangle costs the software renderer several times a copy of
// the same pixels). The pieces meet on whole pixels, so that neither a gap nor a doubled seam
// shows between them.
#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/DrawContext.h"
#include "platform/gui/Geometry.h"
#include "platform/render/Canvas.h"

namespace gui {

// Draws `amount` (0..1, clockwise from up, or counterclockwise) of the texture over the local
// rectangle `r`; false, drawing nothing, when the transform turns or mirrors the rectangle (the
// caller draws it as one fan of triangles then).
bool DrawRadialInQuarters(const DrawContext& context, const render::TextureView& texture, const Rect& r, float amount,
                          bool counterClockwise, engine::Color color);

}  // namespace gui

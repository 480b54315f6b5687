// FrameRecord: one frame's drawing, kept as a list of commands before any pixel is touched, so
// that what is hidden can be left out and what is the same as in the frame before can be left
// as it is on screen. A command names its texture by serial (textures never change once made,
// and a freed texture's address may come back for another), carries the clip in force and the
// pixel bounds it can touch (cut to the clip). Two frames are compared command by command: a
// command whose twin is in the other frame, in the same order relative to the rest, draws the
// same pixels; every other one damages its bounds, in the frame it is in.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/DamageRegion.h"
#include "platform/render/Rect.h"

namespace render {

struct CanvasTexture;
enum class BlendMode;

struct DrawCommand {
  enum class Kind : uint8_t { Fill, Copy, Triangles, Turned };
  Kind kind = Kind::Fill;
  BlendMode blend{};
  bool opaque = false;   // every pixel of `covers` is replaced, whatever was below
  bool scaled = false;   // a copy whose source and target sizes differ
  bool flipped = false;  // a turned copy mirrored top to bottom
  float degrees = 0;     // a turned copy's turn about its target's centre, clockwise
  uint32_t color = 0;    // ARGB: a fill's colour, a copy's tint
  CanvasTexture* texture = nullptr;
  uint64_t serial = 0;  // the texture's
  RectF source;
  RectF target;
  RectI clip;
  RectI bounds;  // what it may touch
  RectI covers;  // what it surely replaces (opaque commands)
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t firstIndex = 0, indexCount = 0;
  uint64_t hash = 0;
};

// An opaque copy that fills a large part of the frame and the plain copies drawn right after it
// within it, all as they were in the frame before: a stack that can be drawn once into a
// texture of its own and copied from there while it holds.
struct BackdropStack {
  size_t first = 0;  // the opaque copy's index
  size_t count = 0;  // it and the layers above it
  RectI area;        // what it covers, exactly
  uint64_t key = 0;  // the same key, the same pixels
};

class FrameRecord {
 public:
  void Clear();
  // Commands out of the clip or the frame are not kept.
  void AddFill(const RectF& rect, uint32_t color, const RectI& clip);
  void AddCopy(CanvasTexture* texture, uint64_t serial, bool textureOpaque, const RectF& source, const RectF& target,
               uint32_t tint, BlendMode blend, const RectI& clip);
  // A copy turned about the centre of `target` (which it fills before the turn).
  void AddTurned(CanvasTexture* texture, uint64_t serial, const RectF& source, const RectF& target, float degrees,
                 bool flipped, uint32_t tint, BlendMode blend, const RectI& clip);
  void AddTriangles(CanvasTexture* texture, uint64_t serial, std::span<const Vertex> vertices,
                    std::span<const int> indices, BlendMode blend, const RectI& clip);

  // Drops the commands that opaque ones drawn later cover entirely.
  void CullHidden();
  // The commands that can show within `area`, in painting order, into `visible`: one an opaque
  // command drawn later covers wherever it touches the area is left out, and so is all below
  // an opaque command covering the whole area.
  void VisibleIn(const RectI& area, std::vector<const DrawCommand*>& visible) const;
  // The first backdrop stack of at least `minArea` pixels with a layer above its opaque copy,
  // the same in `previous` at the same places; count 0 when there is none.
  BackdropStack FindBackdrop(int64_t minArea, const FrameRecord& previous) const;
  // Adds to `damage` what differs from `previous`.
  void DamageAgainst(const FrameRecord& previous, DamageRegion& damage) const;
  // Grows the damage until no scaled copy is cut by its edge: a scaled copy sampled from a cut
  // source may land its pixels a little differently from an uncut one.
  void WidenForScaledCopies(DamageRegion& damage) const;

  const std::vector<DrawCommand>& Commands() const { return commands_; }
  std::span<const Vertex> VerticesOf(const DrawCommand& command) const {
    return {vertices_.data() + command.firstVertex, command.vertexCount};
  }
  std::span<const int> IndicesOf(const DrawCommand& command) const {
    return {indices_.data() + command.firstIndex, command.indexCount};
  }

 private:
  bool Same(const DrawCommand& a, const FrameRecord& other, const DrawCommand& b) const;
  void Push(DrawCommand command);

  std::vector<DrawCommand> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace render

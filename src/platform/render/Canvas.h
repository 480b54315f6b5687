// Canvas: where a frame is drawn (a window's renderer or an offscreen one), and the caches of
// what is drawn on it: sprites rasterised from SVG at the pixel size they are shown, text
// rendered once per (text, font, size, outline), images from assets/Textures/. Drawing a
// texture at its own size is the fast path of the software renderer, so callers ask for the
// size they will show; a tint multiplied in per pixel as it is drawn is the slow one, so a tint
// that holds can be baked into a copy of the texture once (TintedTexture). Coordinates are
// window pixels, y down. Main thread only; textures handed out stay valid at least until the
// next BeginFrame.
// What the toolkit draws in a frame is recorded first (BeginRecording … EndRecording): draws
// hidden under opaque ones are left out, opaque textures are copied without blending, and, with
// partial redraw on, only the pixels where the frame differs from the one before are drawn
// again, on the picture that frame left (the canvas's own target texture where the renderer
// does not keep its output between presents).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Rect.h"

struct SDL_Renderer;

namespace render {

struct AtlasSprite;
struct CanvasTexture;
struct BackdropStack;
struct DrawCommand;
class FrameRecord;

// How drawn pixels meet the frame: alpha blending, or adding light (glows, sparks).
enum class BlendMode { Blend, Add };

// A cached texture and its size in pixels; empty when there is nothing to draw.
struct TextureView {
  CanvasTexture* texture = nullptr;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return texture != nullptr; }
};

// How closely a raster must match the size asked for.
enum class RasterMatch {
  Exact,    // rasterise at this size unless it is cached
  Nearest,  // a cached raster of another size will do (the size is animating); exact if none
};

// What the last recorded frame put down.
struct FrameReport {
  bool drawn = false;        // false: the picture is the previous frame's, to the pixel
  bool whole = false;        // everything was drawn again
  int64_t pixels = 0;        // the area drawn again
  size_t commands = 0;       // the draws recorded, hidden ones left out
  std::vector<RectI> rects;  // where it drew
};

struct CacheStats {
  int64_t hits = 0;
  int64_t misses = 0;
  size_t entries = 0;
  double HitRate() const { return hits + misses ? static_cast<double>(hits) / static_cast<double>(hits + misses) : 1; }
};

class Canvas {
 public:
  // The renderer stays the caller's and must outlive the canvas.
  explicit Canvas(SDL_Renderer* renderer);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // --- frames
  // Clears to the colour (with partial redraw on: remembers it as the first draw of the
  // recording), drops cache entries long unused, and counts the frame.
  void BeginFrame(engine::Color background);
  // Draws from here to EndRecording are kept and drawn at its end (not nested).
  void BeginRecording();
  const FrameReport& EndRecording();
  const FrameReport& LastFrame() const { return report_; }
  // Partial redraw keeps the picture between frames: in a texture of the canvas's own when
  // `ownTarget` (the renderer's output is not kept across presents), else in the output itself.
  void SetPartialRedraw(bool on, bool ownTarget);
  bool PartialRedraw() const { return partial_; }
  // The next recorded frame is drawn whole (the output was lost, exposed or resized).
  void Invalidate() { invalid_ = true; }
  // Draws the last recorded frame again, whole, as a frame without partial redraw would have
  // drawn it (for an output that lost its pixels, and for the checks that compare the two).
  void RedrawLast();
  // Puts down the draws the renderer has queued (it batches them until a present or a read).
  void Flush();
  // The canvas's own target, drawn to the output as it is (the presentation of a frame).
  void CopyTargetToOutput();
  int Width() const;
  int Height() const;
  int64_t FrameNumber() const { return frame_; }

  // --- clipping: everything drawn afterwards is cut to the rectangle
  void SetClip(const RectI& clip);
  void ResetClip();

  // --- drawing
  void FillRect(const RectF& rect, engine::Color color);
  // `source` in the texture's pixels; the texture is stretched over `target` when sizes differ.
  void DrawTexture(const TextureView& texture, const RectF& source, const RectF& target, engine::Color tint,
                   BlendMode blend = BlendMode::Blend);
  // The texture over `target` turned by `degrees` clockwise about the target's centre, mirrored
  // top to bottom when `flipped`: a sprite that turns, several times cheaper to draw so on the
  // software renderer than as two triangles.
  void DrawTextureTurned(const TextureView& texture, const RectF& source, const RectF& target, float degrees,
                         bool flipped, engine::Color tint, BlendMode blend = BlendMode::Blend);
  // Triangles with per-vertex colours; untextured when the view is empty.
  void DrawTriangles(const TextureView& texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend = BlendMode::Blend);

  // --- textures from the caches (empty views for what cannot be drawn)
  TextureView SpriteTexture(const AtlasSprite& sprite, int width, int height, RasterMatch match);
  // White text (tint it when drawing), one line, at `size` pixels; `outline` pixels of outline
  // make the outline-only variant, larger by the outline on every side.
  TextureView TextTexture(std::string_view text, std::string_view font, int size, int outline = 0);
  // An image of the current engine's assets ("Textures/Background": PNG, JPEG or SVG), or the
  // image file at an absolute path (used as given, no extension added). Bitmaps come at their
  // own size whatever is asked; SVG images are rasterised at the size asked. Cached per path for
  // the canvas's life, a missing file included: a file replaced afterwards is not read again.
  TextureView ImageTexture(std::string_view resourcePath, int width, int height, RasterMatch match);
  // A cached texture with the tint multiplied in once, the way DrawTexture multiplies it per
  // pixel: drawn untinted it shows what the texture drawn with the tint does. Kept with the
  // texture (and gone with it), at most kTintsPerTexture tints each, the least recently used
  // making room. Opaque white gives the texture itself; empty when no copy can be made (draw
  // with the tint then). Each new tint costs a full copy, so ask only for tints that hold.
  static constexpr size_t kTintsPerTexture = 4;
  TextureView TintedTexture(const TextureView& texture, engine::Color tint);
  // A copy drawn with a fading tint is drawn from a copy with the tint baked in, made as the
  // frame is recorded (or kept from the frames before): at most this many of one texture, kept
  // apart from the tints above, a new one drawn into the oldest. They count in CacheBytes.
  static constexpr size_t kFadedPerTexture = 3;
  // Art that holds between frames (vector shapes), drawn once by `draw` into a texture of
  // width × height pixels (transparent to start, (0, 0) its top left; draw calls inside go to
  // it, not to the frame) and kept under `key` and that size while it is drawn; empty when the
  // renderer cannot draw into textures (draw the art as it is then).
  TextureView ArtTexture(uint64_t key, int width, int height, const std::function<void()>& draw);

  // --- reading back
  // The pixels drawn so far in this frame.
  PixelImage ReadPixels() const;
  CacheStats TextCacheStats() const;
  CacheStats RasterCacheStats() const;
  CacheStats TintCacheStats() const;
  // What the cached textures hold, in bytes (4 a pixel), the partial-redraw target included.
  int64_t CacheBytes() const;
  // Past this the least recently used textures go at the next frame, those drawn lately kept.
  static constexpr int64_t kCacheCapBytes = 96ll << 20;
  std::string RendererName() const;

 private:
  struct Caches;
  struct Recording;
  void Draw(const DrawCommand& command, const FrameRecord& record, const RectI& clip);
  // The texture that holds the stack's pixels, drawn anew when the stack is another; null where
  // there is no stack or no texture can be made.
  CanvasTexture* BackdropFor(const FrameRecord& record, const BackdropStack& stack);
  void ApplyClip(const RectI* clip);
  RectI Whole() const { return {0, 0, Width(), Height()}; }
  void PrepareTarget();
  // Draws of a texture stretched to whole pixels are recorded from a copy stretched once, kept
  // with the texture: a 1:1 copy costs a fraction of a stretch, and cuts to any clip exactly.
  // Null where no copy can be made (draw it stretched then).
  static constexpr size_t kScaledPerTexture = 16;
  CanvasTexture* ScaledCopy(CanvasTexture& texture, const RectF& source, const RectF& target);
  // The copy of the texture with the tint (ARGB) baked in, kept with it in `tinted` (its tints
  // that hold, or its fades), at most `most` of them, the least recently used making room (drawn
  // into again); null when there is none and `make` is false, or when none can be made.
  CanvasTexture* TintedCopy(CanvasTexture& texture, std::vector<std::unique_ptr<CanvasTexture>>& tinted, size_t most,
                            uint32_t key, bool make);
  // What a copy with a fading tint (ARGB) over `target` is recorded from: its texture with the
  // tint baked in, drawn untinted. Blending a copy costs the software renderer a fraction of
  // blending it with its alpha scaled, so even a copy baked for one frame pays when much of it
  // is shown; null (draw it tinted) for an opaque tint, added light, a texture larger than
  // kMaxFadedPixels, or a small part shown of a texture not baked for this tint yet. Decided as
  // the frame is recorded, so that a partial and a whole redraw draw it alike.
  static constexpr int64_t kMaxFadedPixels = 1 << 20;
  static constexpr int64_t kFadedShownShare = 3;  // baked when a third of it or more is shown
  CanvasTexture* FadedCopy(CanvasTexture& texture, uint32_t tint, BlendMode blend, const RectF& target);
  void Sweep();

  SDL_Renderer* renderer_;
  std::unique_ptr<Caches> caches_;
  std::unique_ptr<Recording> recording_;
  int64_t frame_ = 0;
  bool partial_ = false;
  bool ownTarget_ = false;
  bool invalid_ = true;
  bool recordingOn_ = false;
  engine::Color background_{};
  bool clearPending_ = false;
  RectI clip_{};  // in force while recording; empty width: none
  bool clipped_ = false;
  FrameReport report_;
};

}  // namespace render

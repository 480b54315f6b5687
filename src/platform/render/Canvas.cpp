/*
 * Draws rectangles, textures and triangles through an SDL renderer and keeps the textures those
 * draws need: rendered text, rasterised SVGs, loaded bitmaps, pictures drawn by callbacks, and
 * tinted, stretched or faded copies of them. Texture methods return a view and stamp the texture
 * with the current frame number, and that stamp decides what may be evicted. Draw methods either
 * call SDL at once or, while recordingOn_ is set, add a command carrying the clip in force to the
 * current recording. BeginFrame must open a frame, since it advances the number the stamps rely on
 * and runs the periodic sweep.
 */
#include "platform/render/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/Atlas.h"
#include "platform/render/CanvasRecording.h"
#include "platform/render/CanvasTexture.h"
#include "platform/render/FontFace.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/FrameRecord.h"
#include "platform/render/SvgDocument.h"

// DrawTriangles hands its vertices to SDL by reinterpret_cast instead of converting them, so both
// structs must agree in size and in where colour and texture coordinates sit. A change to either
// layout stops the build here.
static_assert(sizeof(render::Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(render::Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(render::Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace render {

// The first serial is 1, which leaves 0 free for "no texture" in recorded triangles. A new number
// is taken whenever a texture object receives a new picture, so a pointer together with a serial
// identifies the content and not just the object.
uint64_t NextTextureSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

namespace {

// Entries unused this many frames are dropped at the next sweep.
constexpr int64_t kTextUnusedFrames = 600;
// Ages are checked at sweeps, so an entry can outlive its limit. Below the cap, a text last used
// in frame 5 is past 600 frames at frame 606 but goes at the sweep of frame 720.
constexpr int64_t kRasterUnusedFrames = 1800;
constexpr int64_t kSweepEveryFrames = 120;
constexpr int64_t kCapCheckEveryFrames = 30;
// Sizes of one image kept at once (tweens and stretched copies ask for several).
constexpr size_t kRastersPerImage = 8;
// Raster clamps a requested side to this limit, while ScaledCopy and ArtTexture refuse larger
// sizes and return nothing.
constexpr int kMaxRasterSide = 4096;

uint8_t Channel(float v) { return engine::Color::Byte(v); }

// The result, alpha in the top byte and blue in the lowest, is also the key of a tinted copy, so
// tints that pack to the same value share one copy. Bake takes it apart again with shifts.
uint32_t Packed(engine::Color c) { return c.PackedArgb(); }

// Whether every pixel of the surface has full alpha (then it can be copied without blending).
bool IsOpaque(SDL_Surface* surface) {
  if (!surface->format->Amask) return true;
  // Answering false here, or when the lock fails, costs only speed: the texture is then blended
  // instead of copied. A wrong true would overwrite what lies under transparent pixels.
  if (surface->format->BytesPerPixel != 4) return false;
  if (SDL_LockSurface(surface) != 0) return false;
  Uint32 mask = surface->format->Amask;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    // Rows are found by pitch, not by width, because a surface may pad its rows.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & mask) != mask) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

// The copies made from the texture (tinted, stretched, and faded copies of those) unused since.
void DropUnusedTints(CanvasTexture& texture, int64_t before) {
  std::erase_if(texture.tinted, [&](const auto& t) { return t->lastUsed < before; });
  std::erase_if(texture.scaled, [&](const auto& t) { return t->lastUsed < before; });
  std::erase_if(texture.faded, [&](const auto& t) { return t->lastUsed < before; });
  for (auto& t : texture.tinted) DropUnusedTints(*t, before);
  for (auto& t : texture.scaled) DropUnusedTints(*t, before);
}

// The texture's pixels with every copy made from it, and the copies made from those.
int64_t BytesWithCopies(const CanvasTexture& texture) {
  // Counted at four bytes a pixel whatever the real format: a 100 × 50 texture is 20,000 bytes,
  // and 40,000 with one faded copy of itself. The cast comes first so that the product is computed
  // in 64 bits.
  int64_t bytes = static_cast<int64_t>(texture.width) * texture.height * 4;
  for (const auto& t : texture.tinted) bytes += BytesWithCopies(*t);
  for (const auto& s : texture.scaled) bytes += BytesWithCopies(*s);
  for (const auto& f : texture.faded) bytes += BytesWithCopies(*f);
  return bytes;
}

// The part `from` of the texture stretched once to width × height through the renderer, without
// blending, so that the copy holds the very pixels a stretched draw would have put down.
std::unique_ptr<CanvasTexture> Stretch(SDL_Renderer* renderer, const CanvasTexture& texture, const SDL_Rect& from,
                                       int width, int height) {
  Uint32 format = 0;
  if (SDL_QueryTexture(texture.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  auto copy = std::make_unique<CanvasTexture>();
  copy->texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy->texture) return nullptr;
  copy->width = width, copy->height = height;
  copy->serial = NextTextureSerial();
  // A part of a fully opaque picture is opaque too, so the copy may inherit the flag and still be
  // drawn without blending.
  copy->opaque = texture.opaque;
  // Kept as part of the lookup key in ScaledCopy: different parts of one texture may be stretched
  // to the same size.
  copy->scaledFrom = from;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, copy->texture) != 0) return nullptr;
  SDL_Texture* source = texture.texture;
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  // Modulation is state of the SDL texture and stays from its last draw. Without this reset an
  // earlier tint would be multiplied into the copy for good.
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  bool copied = SDL_RenderCopy(renderer, source, &from, nullptr) == 0;
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  // The target is put back before the result is checked, so that a failed copy does not leave
  // later draws going into this texture.
  SDL_SetRenderTarget(renderer, previous);
  if (!copied) return nullptr;
  SDL_SetTextureBlendMode(copy->texture, SDL_BLENDMODE_BLEND);
  return copy;
}

// The texture copied once through the renderer with the tint as its modulation and no blending,
// so the copy holds exactly the modulated pixels a tinted draw would blend. A fade's copy is
// ARGB, the frame's own order, whatever the texture's: the software renderer has fast paths for
// modulating into it and blending from it, and none for rasters in the other byte order (four
// times slower); a tint that holds keeps the texture's order, and so its picture to the level.
// A copy made before, of the same size, is drawn into again rather than a new one made (a fade
// asks for a new tint every frame).
std::unique_ptr<CanvasTexture> Bake(SDL_Renderer* renderer, const CanvasTexture& texture, uint32_t tint, bool fade,
                                    std::unique_ptr<CanvasTexture> reused) {
  // This format stands for a fade, because the condition below then skips the query; otherwise the
  // query overwrites it with the texture's own format.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (!fade && SDL_QueryTexture(texture.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  auto baked = std::move(reused);
  if (!baked || baked->width != texture.width || baked->height != texture.height) {
    baked = std::make_unique<CanvasTexture>();
    baked->texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, texture.width, texture.height);
  }
  if (!baked->texture) return nullptr;
  // A reused texture may still own copies made from its former picture; they would show the old
  // tint if they were found again.
  baked->tinted.clear();
  baked->scaled.clear();
  baked->faded.clear();
  baked->width = texture.width;
  baked->height = texture.height;
  baked->tint = tint;
  // Needed for a reused texture above all: its address is unchanged, and the serial is what tells
  // a recording that the picture is a different one.
  baked->serial = NextTextureSerial();
  baked->opaque = texture.opaque && tint >> 24 == 0xFF;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, baked->texture) != 0) return nullptr;
  SDL_Texture* source = texture.texture;
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  // For the tint 0x80FF4000 the shifts give red 255, green 64, blue 0, and the alpha below is 128.
  SDL_SetTextureColorMod(source, tint >> 16 & 0xFF, tint >> 8 & 0xFF, tint & 0xFF);
  SDL_SetTextureAlphaMod(source, tint >> 24);
  bool copied = SDL_RenderCopy(renderer, source, nullptr, nullptr) == 0;
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  // Back to the frame, its clip and viewport restored with it.
  SDL_SetRenderTarget(renderer, previous);
  if (!copied) return nullptr;
  SDL_SetTextureBlendMode(baked->texture, SDL_BLENDMODE_BLEND);
  return baked;
}

// This covers recorded and direct draws alike in meaning: anything other than Add is treated as
// ordinary alpha blending.
SDL_BlendMode Native(BlendMode blend) { return blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Takes ownership of the surface and frees it on success and failure alike, which is why the
// texture is tested only after the free. A null surface gives null, so a loader's result can be
// passed straight in.
std::unique_ptr<CanvasTexture> TextureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  auto texture = std::make_unique<CanvasTexture>();
  texture->texture = SDL_CreateTextureFromSurface(renderer, surface);
  texture->width = surface->w;
  texture->height = surface->h;
  texture->serial = NextTextureSerial();
  texture->opaque = IsOpaque(surface);
  SDL_FreeSurface(surface);
  if (!texture->texture) return nullptr;
  SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// The requested size is written into the SVG text itself, and the loader's 0 × 0 means "use the
// document's size". The stream reads from `text` without copying it, so the string must live until
// the load is done. The loader leaves the stream open, hence the close here; the caller owns the
// surface.
SDL_Surface* Rasterise(const SvgDocument& image, int width, int height) {
  std::string text = image.Resized(width, height);
  SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, 0, 0) : nullptr;
  if (source) SDL_RWclose(source);
  return surface;
}

// The stamp set here is what sweeps and evictions go by, so a cached texture handed out without
// passing through this would look unused and could be dropped while still in use.
TextureView ViewOf(CanvasTexture* texture, int64_t frame) {
  if (!texture) return {};
  texture->lastUsed = frame;
  return {texture, texture->width, texture->height};
}

// The sizes of one SVG image rasterised so far.
struct RasterSet {
  std::vector<std::unique_ptr<CanvasTexture>> sizes;

  CanvasTexture* Exact(int width, int height) const {
    for (const auto& t : sizes)
      if (t->width == width && t->height == height) return t.get();
    return nullptr;
  }
  // The distance is the sum of both side differences. For 100 × 50, a raster of 90 × 50 (10 away)
  // beats one of 120 × 60 (30 away). There is no upper bound, so any raster at all is returned
  // before null; on a tie the earlier one stays.
  CanvasTexture* Nearest(int width, int height) const {
    CanvasTexture* best = nullptr;
    int bestDistance = 0;
    for (const auto& t : sizes) {
      int distance = std::abs(t->width - width) + std::abs(t->height - height);
      if (!best || distance < bestDistance) best = t.get(), bestDistance = distance;
    }
    return best;
  }
  // Past the limit the least recently used size goes, unless it was drawn in this very frame.
  CanvasTexture* Add(std::unique_ptr<CanvasTexture> texture, int64_t frame) {
    if (sizes.size() >= kRastersPerImage) {
      auto oldest = std::min_element(sizes.begin(), sizes.end(),
                                     [](const auto& a, const auto& b) { return a->lastUsed < b->lastUsed; });
      // When even the oldest raster belongs to this frame nothing is erased and the set grows past
      // the limit, because views already given out in this frame point at those textures.
      if ((*oldest)->lastUsed < frame) sizes.erase(oldest);
    }
    sizes.push_back(std::move(texture));
    // The pointer stays good when the vector grows, since the vector holds owners and the textures
    // themselves do not move.
    return sizes.back().get();
  }
  void DropUnused(int64_t before) {
    std::erase_if(sizes, [&](const auto& t) { return t->lastUsed < before; });
    for (auto& t : sizes) DropUnusedTints(*t, before);
  }
};

struct TextKey {
  int face = 0;
  std::string text;
};
// Lets a lookup run on the caller's characters; a string is allocated only when a new text is
// stored.
struct TextKeyView {
  int face = 0;
  std::string_view text;
};
struct TextKeyHash {
  using is_transparent = void;
  size_t operator()(const TextKeyView& k) const { return std::hash<std::string_view>()(k.text) * 31 + k.face; }
  // Goes through the view's hash, because a stored key and a lookup view that compare equal must
  // hash the same or the lookup would miss.
  size_t operator()(const TextKey& k) const { return (*this)(TextKeyView{k.face, k.text}); }
};
struct TextKeyEqual {
  using is_transparent = void;
  static TextKeyView View(const TextKey& k) { return {k.face, k.text}; }
  static TextKeyView View(const TextKeyView& k) { return k; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return View(a).face == View(b).face && View(a).text == View(b).text;
  }
};

}  // namespace

// Owns the cached textures and the hit and miss counts. Views and recorded commands hold plain
// pointers into it, so erasing an entry must respect the frame stamp.
struct Canvas::Caches {
  std::unordered_map<const AtlasSprite*, RasterSet> sprites;
  std::unordered_map<TextKey, std::unique_ptr<CanvasTexture>, TextKeyHash, TextKeyEqual> texts;
  // Images by resolved file: a bitmap's one texture, or an SVG's document and rasters.
  struct Image {
    std::unique_ptr<CanvasTexture> bitmap;
    std::optional<SvgDocument> svg;
    RasterSet rasters;
    bool missing = false;
  };
  // The key is the path as the caller passed it, and the transparent comparison lets a string_view
  // search without building a string. Failed loads are stored as well, with `missing` set.
  std::map<std::string, Image, std::less<>> images;
  std::unordered_map<uint64_t, std::unique_ptr<CanvasTexture>> art;
  CacheStats textStats;
  CacheStats rasterStats;
  CacheStats tintStats;
  bool tintsUnsupported = false;  // the renderer cannot draw into textures

  // Common path for atlas sprites and SVG images. Under Nearest a raster of any other size counts
  // as a hit, so a new one is made only for an empty set; an exact match rasterises every size not
  // yet held. A failed rasterisation is not remembered, so the next request tries again.
  TextureView Raster(SDL_Renderer* renderer, RasterSet& set, const SvgDocument& image, int width, int height,
                     RasterMatch match, int64_t frame) {
    width = std::clamp(width, 1, kMaxRasterSide);
    height = std::clamp(height, 1, kMaxRasterSide);
    CanvasTexture* found = set.Exact(width, height);
    if (!found && match == RasterMatch::Nearest) found = set.Nearest(width, height);
    if (found) {
      ++rasterStats.hits;
      return ViewOf(found, frame);
    }
    ++rasterStats.misses;
    auto texture = TextureFrom(renderer, Rasterise(image, width, height));
    if (!texture) return {};
    return ViewOf(set.Add(std::move(texture), frame), frame);
  }
};

// The cache and recording objects are allocated up front, so the other methods use them without a
// null test.
Canvas::Canvas(SDL_Renderer* renderer)
    : renderer_(renderer), caches_(std::make_unique<Caches>()), recording_(std::make_unique<Recording>()) {}

Canvas::~Canvas() = default;

// --- frames

void Canvas::BeginFrame(engine::Color background) {
  // Advanced before anything is drawn, so that `lastUsed == frame_` means "used in the frame now
  // being built".
  ++frame_;
  if (partial_) {
    // In this mode nothing is cleared here: the colour and the flag are stored for later. The
    // other branch clears at once, with full alpha whatever the background's own alpha is.
    PrepareTarget();
    background_ = background;
    clearPending_ = true;
  } else {
    ResetClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g), Channel(background.b), 255);
    SDL_RenderClear(renderer_);
  }
  // The cap is looked at twice a second: adding the caches up costs a walk over all of them.
  if (frame_ % kSweepEveryFrames == 0 || (frame_ % kCapCheckEveryFrames == 0 && CacheBytes() > kCacheCapBytes)) Sweep();
}

void Canvas::Sweep() {
  // Over the cap, everything not drawn in the last few frames goes, not only the long unused.
  bool over = CacheBytes() > kCacheCapBytes;
  // Over the cap in frame 100 the cutoff is 98: what was used in frames 98 and 99 stays and
  // anything older goes. Otherwise the cutoff lies 600 frames back for texts and 1800 for the
  // rest.
  int64_t textBefore = frame_ - (over ? 2 : kTextUnusedFrames);
  int64_t rasterBefore = frame_ - (over ? 2 : kRasterUnusedFrames);
  std::erase_if(caches_->texts, [&](const auto& entry) { return entry.second->lastUsed < textBefore; });
  for (auto& [sprite, set] : caches_->sprites) set.DropUnused(rasterBefore);
  for (auto& [file, image] : caches_->images) {
    image.rasters.DropUnused(rasterBefore);
    // The bitmap itself is kept however old it is; only copies made from it are dropped. The
    // parsed SVG document stays in the same way, so a later use needs no file access.
    if (image.bitmap) DropUnusedTints(*image.bitmap, rasterBefore);
  }
  for (auto& [key, text] : caches_->texts)
    if (text) DropUnusedTints(*text, textBefore);
  std::erase_if(caches_->art, [&](const auto& entry) { return entry.second->lastUsed < rasterBefore; });
}

// SDL may queue draw calls and submit them together; this makes it submit what it has queued so
// far.
void Canvas::Flush() { SDL_RenderFlush(renderer_); }

int Canvas::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Canvas::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

// --- clipping

void Canvas::SetClip(const RectI& clip) {
  // Negative sides become 0, so a clip computed from rectangles that do not overlap turns into an
  // empty one. While recording, the clip is only remembered here and is attached to each command
  // as it is added.
  clip_ = {clip.x, clip.y, std::max(0, clip.width), std::max(0, clip.height)};
  clipped_ = true;
  if (!recordingOn_) ApplyClip(&clip_);
}

void Canvas::ResetClip() {
  clipped_ = false;
  if (!recordingOn_) ApplyClip(nullptr);
}

// Touches the renderer alone and leaves clip_ and clipped_ as they are, which lets ArtTexture lift
// the clip for a while without forgetting it.
void Canvas::ApplyClip(const RectI* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
  SDL_RenderSetClipRect(renderer_, &rect);
}

// --- drawing

void Canvas::FillRect(const RectF& rect, engine::Color color) {
  if (recordingOn_) {
    recording_->current.AddFill(rect, Packed(color), clipped_ ? clip_ : Whole());
    return;
  }
  // A fill with full alpha replaces the pixels, so blending is switched off for it.
  SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer_, &r);
}

void Canvas::DrawTexture(const TextureView& texture, const RectF& source, const RectF& target, engine::Color tint,
                         BlendMode blend) {
  if (!texture || target.IsEmpty() || source.IsEmpty()) return;
  if (recordingOn_) {
    CanvasTexture* t = texture.texture;
    RectF from = source;
    // Stretching comes first and fading second, so the faded copy is made from the stretched one
    // and both are reused together. The stretched copy is then read whole, from 0, 0, at the
    // target's size.
    if (CanvasTexture* stretched = ScaledCopy(*t, source, target))
      t = stretched, from = {0, 0, target.width, target.height};
    uint32_t packed = Packed(tint);
    // The tint is already in the faded copy's pixels, so the command gets plain white; keeping the
    // tint would apply it twice.
    if (CanvasTexture* faded = FadedCopy(*t, packed, blend, target)) t = faded, packed = 0xFFFFFFFF;
    recording_->current.AddCopy(t, t->serial, t->opaque, from, target, packed, blend, clipped_ ? clip_ : Whole());
    return;
  }
  SDL_Texture* native = texture.texture->texture;
  // A copy that replaces every pixel needs no blending, and is several times faster without.
  bool replaces = texture.texture->opaque && blend == BlendMode::Blend && Channel(tint.a) == 255;
  SDL_SetTextureBlendMode(native, replaces ? SDL_BLENDMODE_NONE : Native(blend));
  // Modulation belongs to the shared SDL texture, not to the draw call, so it is set for each
  // direct draw even when the tint is white.
  SDL_SetTextureColorMod(native, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(native, Channel(tint.a));
  SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
               static_cast<int>(source.height)};
  SDL_FRect dst{target.x, target.y, target.width, target.height};
  SDL_RenderCopyF(renderer_, native, &src, &dst);
}

void Canvas::DrawTextureTurned(const TextureView& texture, const RectF& source, const RectF& target, float degrees,
                               bool flipped, engine::Color tint, BlendMode blend) {
  if (!texture || target.IsEmpty() || source.IsEmpty()) return;
  if (recordingOn_) {
    CanvasTexture* t = texture.texture;
    uint32_t packed = Packed(tint);
    // No stretched copy is tried for a turned draw. The fade's cost is judged by the target before
    // turning, which only affects whether a copy is worth making.
    if (CanvasTexture* faded = FadedCopy(*t, packed, blend, target)) t = faded, packed = 0xFFFFFFFF;
    recording_->current.AddTurned(t, t->serial, source, target, degrees, flipped, packed, blend,
                                  clipped_ ? clip_ : Whole());
    return;
  }
  // Blended whatever the texture: the corners the turn uncovers keep what lies under them.
  SDL_Texture* native = texture.texture->texture;
  SDL_SetTextureBlendMode(native, Native(blend));
  SDL_SetTextureColorMod(native, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(native, Channel(tint.a));
  SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
               static_cast<int>(source.height)};
  SDL_FRect dst{target.x, target.y, target.width, target.height};
  // The null centre makes SDL turn the picture about the middle of the target, clockwise for
  // positive degrees. `flipped` mirrors it top to bottom.
  SDL_RenderCopyExF(renderer_, native, &src, &dst, degrees, nullptr, flipped ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Canvas::DrawTriangles(const TextureView& texture, std::span<const Vertex> vertices, std::span<const int> indices,
                           BlendMode blend) {
  if (vertices.empty()) return;
  if (recordingOn_) {
    CanvasTexture* t = texture ? texture.texture : nullptr;
    recording_->current.AddTriangles(t, t ? t->serial : 0, vertices, indices, blend, clipped_ ? clip_ : Whole());
    return;
  }
  SDL_Texture* native = texture ? texture.texture->texture : nullptr;
  if (native) {
    // The vertices carry their own colours, so a tint left over from an earlier draw must not be
    // multiplied in as well.
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    SDL_SetTextureBlendMode(native, Native(blend));
  }
  // SDL blends textured triangles by the texture's mode and untextured ones by the renderer's, so
  // both are set. With no indices the vertices are taken in order, three to a triangle.
  SDL_SetRenderDrawBlendMode(renderer_, Native(blend));
  SDL_RenderGeometry(renderer_, native, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
                     static_cast<int>(indices.size()));
}

// Finds or makes a copy with a partly transparent tint baked in; null tells the caller to draw
// with the tint itself. Alpha 255 is no fade and alpha 0 shows nothing, so neither gets a copy.
CanvasTexture* Canvas::FadedCopy(CanvasTexture& texture, uint32_t tint, BlendMode blend, const RectF& target) {
  if (blend != BlendMode::Blend || tint >> 24 == 0xFF || tint >> 24 == 0) return nullptr;
  int64_t pixels = static_cast<int64_t>(texture.width) * texture.height;
  if (pixels > kMaxFadedPixels) return nullptr;
  RectI clip = clipped_ ? clip_ : Whole();
  RectF shown = target.Intersect({static_cast<float>(clip.x), static_cast<float>(clip.y),
                                  static_cast<float>(clip.width), static_cast<float>(clip.height)});
  // Worth baking when what is shown costs more drawn tinted than the whole copy once, blended.
  bool worth = static_cast<int64_t>(shown.width * shown.height) * kFadedShownShare >= pixels;
  // Called even when baking is not worth it: with `worth` false a copy that already has this tint
  // is still found and used, and no new one is made.
  return TintedCopy(texture, texture.faded, kFadedPerTexture, tint, worth);
}

CanvasTexture* Canvas::ScaledCopy(CanvasTexture& texture, const RectF& source, const RectF& target) {
  auto whole = [](float v) { return v == std::floor(v); };
  int width = static_cast<int>(target.width), height = static_cast<int>(target.height);
  SDL_Rect from{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                static_cast<int>(source.height)};
  // A copy stands in for the stretched draw only when the target lies on whole pixels. A 64 × 64
  // source drawn 200 × 40 at x = 10 qualifies; at x = 10.5 it does not. An unstretched draw gains
  // nothing from a copy.
  if (caches_->tintsUnsupported || (from.w == width && from.h == height) || !whole(target.x) || !whole(target.y) ||
      !whole(target.width) || !whole(target.height) || width > kMaxRasterSide || height > kMaxRasterSide)
    return nullptr;
  auto& scaled = texture.scaled;
  for (const auto& s : scaled)
    if (s->width == width && s->height == height && SDL_RectEquals(&s->scaledFrom, &from)) {
      s->lastUsed = frame_;
      return s.get();
    }
  if (scaled.size() >= kScaledPerTexture) {
    auto oldest = std::min_element(scaled.begin(), scaled.end(),
                                   [](const auto& a, const auto& b) { return a->lastUsed < b->lastUsed; });
    // With all copies in use this frame none may be erased, since recorded commands point at them;
    // the caller then records the ordinary stretched draw.
    if ((*oldest)->lastUsed == frame_) return nullptr;
    scaled.erase(oldest);
  }
  auto copy = Stretch(renderer_, texture, from, width, height);
  if (!copy) return nullptr;
  copy->lastUsed = frame_;
  scaled.push_back(std::move(copy));
  return scaled.back().get();
}

// --- textures

TextureView Canvas::SpriteTexture(const AtlasSprite& sprite, int width, int height, RasterMatch match) {
  // The sprite's address is the key, which works because loaded atlases stay for the life of the
  // process.
  return caches_->Raster(renderer_, caches_->sprites[&sprite], sprite.image, width, height, match, frame_);
}

TextureView Canvas::TextTexture(std::string_view text, std::string_view font, int size, int outline) {
  if (text.empty() || size <= 0) return {};
  FontFace* face = FontLibrary::Shared().Face(font, size, outline);
  if (!face) return {};
  auto& texts = caches_->texts;
  if (auto it = texts.find(TextKeyView{face->id, text}); it != texts.end()) {
    ++caches_->textStats.hits;
    return ViewOf(it->second.get(), frame_);
  }
  ++caches_->textStats.misses;
  // The view need not end in a zero byte, but SDL_ttf needs a C string. The same copy then becomes
  // the stored key.
  std::string copy(text);
  auto texture =
      TextureFrom(renderer_, TTF_RenderUTF8_Blended(face->font, copy.c_str(), SDL_Color{255, 255, 255, 255}));
  CanvasTexture* raw = texture.get();
  texts.emplace(TextKey{face->id, std::move(copy)}, std::move(texture));
  return ViewOf(raw, frame_);
}

TextureView Canvas::ImageTexture(std::string_view resourcePath, int width, int height, RasterMatch match) {
  auto it = caches_->images.find(resourcePath);
  if (it == caches_->images.end()) {
    static constexpr std::array<std::string_view, 4> kExtensions{".png", ".jpg", ".svg", ""};
    Caches::Image image;
    std::filesystem::path file;
    std::error_code error;
    // The error_code overload used below reports an unreadable path as "not a file" instead of
    // throwing.
    if (std::filesystem::path(resourcePath).is_absolute()) {
      // Pictures the game made or downloaded at run time live in the data folder, not the assets.
      if (std::filesystem::is_regular_file(resourcePath, error)) file = resourcePath;
    } else if (engine::Engine* engine = engine::Engine::TryCurrent()) {
      file = engine->GetResources().Resolve(resourcePath, kExtensions);
    }
    if (file.empty()) {
      engine::Log::Error("texture ", std::string(resourcePath), " not found");
      image.missing = true;
    } else if (file.extension() == ".svg") {
      try {
        image.svg = SvgDocument::Parse(engine::ReadFileText(file));
      } catch (const std::exception&) {
      }
      if (!image.svg) engine::Log::Error("texture ", file.string(), " is not an SVG image with a size");
      image.missing = !image.svg;
    } else {
      image.bitmap = TextureFrom(renderer_, IMG_Load(file.c_str()));
      if (!image.bitmap) engine::Log::Error("texture ", file.string(), " could not be read: ", IMG_GetError());
      image.missing = !image.bitmap;
    }
    // Failures are stored too, so a bad path is searched and logged once and later calls return an
    // empty view at once. A file that appears there afterwards is not noticed.
    it = caches_->images.emplace(std::string(resourcePath), std::move(image)).first;
  }
  Caches::Image& image = it->second;
  if (image.missing) return {};
  // A bitmap comes back in its own size; width, height and match apply to SVG images alone.
  if (image.bitmap) return ViewOf(image.bitmap.get(), frame_);
  return caches_->Raster(renderer_, image.rasters, *image.svg, width, height, match, frame_);
}

TextureView Canvas::TintedTexture(const TextureView& texture, engine::Color tint) {
  if (!texture) return {};
  uint32_t key = Packed(tint);
  // White with full alpha changes nothing, so the original is returned and no copy is spent on it.
  if (key == 0xFFFFFFFF) return texture;
  if (caches_->tintsUnsupported) return {};
  // The view is empty when no copy could be had, for instance because all of this texture's tint
  // slots are in use in this frame.
  return ViewOf(TintedCopy(*texture.texture, texture.texture->tinted, kTintsPerTexture, key, true), frame_);
}

// Shared by lasting tints and fades, each with its own list and limit; the list's address tells
// which one it is. An exact tint is looked up first, then, if `make` allows it, the least recently
// used copy gives up its texture for the new one.
CanvasTexture* Canvas::TintedCopy(CanvasTexture& texture, std::vector<std::unique_ptr<CanvasTexture>>& tinted,
                                  size_t most, uint32_t key, bool make) {
  if (caches_->tintsUnsupported) return nullptr;
  // Only the tints that hold count in the tint cache's figures.
  CacheStats ignored;
  CacheStats& stats = &tinted == &texture.tinted ? caches_->tintStats : ignored;
  for (const auto& t : tinted)
    if (t->tint == key) {
      ++stats.hits;
      t->lastUsed = frame_;
      return t.get();
    }
  if (!make) return nullptr;
  ++stats.misses;
  std::unique_ptr<CanvasTexture> reused;
  if (tinted.size() >= most) {
    auto oldest = std::min_element(tinted.begin(), tinted.end(),
                                   [](const auto& a, const auto& b) { return a->lastUsed < b->lastUsed; });
    if ((*oldest)->lastUsed == frame_) return nullptr;  // every one of them is drawn in this frame
    // The old copy is handed to Bake, which draws into its texture again when the size fits; the
    // emptied slot is then removed.
    reused = std::move(*oldest);
    tinted.erase(oldest);
  }
  auto baked = Bake(renderer_, texture, key, &tinted == &texture.faded, std::move(reused));
  if (!baked) {
    engine::Log::Warning("tinted copies cannot be made on this renderer (", SDL_GetError(),
                         "); tints are drawn as they are");
    // One failure is taken as final: from here on tinted, faded, stretched and callback-drawn
    // textures are all refused, and the warning is not repeated.
    caches_->tintsUnsupported = true;
    return nullptr;
  }
  baked->lastUsed = frame_;
  tinted.push_back(std::move(baked));
  return tinted.back().get();
}

// Runs `draw` only when the key has no picture of this size, so the key must change whenever the
// picture should. A new size under the same key replaces the old picture.
TextureView Canvas::ArtTexture(uint64_t key, int width, int height, const std::function<void()>& draw) {
  if (caches_->tintsUnsupported || width <= 0 || height <= 0 || width > kMaxRasterSide || height > kMaxRasterSide)
    return {};
  auto& slot = caches_->art[key];
  if (slot && slot->width == width && slot->height == height) {
    ++caches_->rasterStats.hits;
    return ViewOf(slot.get(), frame_);
  }
  ++caches_->rasterStats.misses;
  auto art = std::make_unique<CanvasTexture>();
  art->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!art->texture) return {};
  art->width = width, art->height = height;
  art->serial = NextTextureSerial();
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, art->texture) != 0) return {};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  // A new target texture has undefined contents, so it is cleared to full transparency before the
  // callback draws on it.
  SDL_RenderClear(renderer_);
  // Drawn now, into the texture, whatever the frame is recording.
  bool recording = recordingOn_, clipped = clipped_;
  // With recording off, the callback's draw calls reach the renderer now, while this texture is
  // the target, instead of joining the frame's commands.
  recordingOn_ = false;
  ApplyClip(nullptr);
  draw();
  recordingOn_ = recording, clipped_ = clipped;
  SDL_SetRenderTarget(renderer_, previous);
  if (!recordingOn_ && clipped_) ApplyClip(&clip_);
  SDL_SetTextureBlendMode(art->texture, SDL_BLENDMODE_BLEND);
  // The slot is replaced only here, once the new picture is complete.
  slot = std::move(art);
  return ViewOf(slot.get(), frame_);
}

// --- reading back

PixelImage Canvas::ReadPixels() const {
  int w = Width(), h = Height();
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  // The row length in bytes is four times the width, as ARGB8888 takes four bytes a pixel. A
  // failed read is logged and an image of the full size is still returned.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
    engine::Log::Error("the frame could not be read back: ", SDL_GetError());
  return PixelImage(w, h, std::move(pixels));
}

CacheStats Canvas::TextCacheStats() const {
  CacheStats stats = caches_->textStats;
  // Hits and misses add up over the canvas's life, while the entry count is taken from the cache
  // at the moment of the call.
  stats.entries = caches_->texts.size();
  return stats;
}

CacheStats Canvas::RasterCacheStats() const {
  CacheStats stats = caches_->rasterStats;
  for (const auto& [sprite, set] : caches_->sprites) stats.entries += set.sizes.size();
  for (const auto& [file, image] : caches_->images) stats.entries += image.rasters.sizes.size();
  return stats;
}

int64_t Canvas::CacheBytes() const {
  int64_t bytes = 0;
  auto add = [&](const CanvasTexture* t) {
    if (t) bytes += BytesWithCopies(*t);
  };
  for (const auto& [sprite, set] : caches_->sprites)
    for (const auto& t : set.sizes) add(t.get());
  for (const auto& [file, image] : caches_->images) {
    add(image.bitmap.get());
    for (const auto& t : image.rasters.sizes) add(t.get());
  }
  for (const auto& [key, text] : caches_->texts) add(text.get());
  for (const auto& [key, art] : caches_->art) add(art.get());
  // The recording's own target and backdrop count towards the cap although Sweep does not free
  // them, so the total can stay above it after a sweep.
  add(recording_->target.get());
  add(recording_->backdrop.texture.get());
  return bytes;
}

CacheStats Canvas::TintCacheStats() const {
  CacheStats stats = caches_->tintStats;
  auto count = [&](const std::unique_ptr<CanvasTexture>& t) {
    // Counts the tints made directly from a cached texture. Faded copies, and tints of stretched
    // copies, are left out.
    if (t) stats.entries += t->tinted.size();
  };
  for (const auto& [sprite, set] : caches_->sprites) std::ranges::for_each(set.sizes, count);
  for (const auto& [file, image] : caches_->images) {
    std::ranges::for_each(image.rasters.sizes, count);
    count(image.bitmap);
  }
  for (const auto& [key, text] : caches_->texts) count(text);
  return stats;
}

std::string Canvas::RendererName() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

}  // namespace render

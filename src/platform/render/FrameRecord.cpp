/*
 * Turns a frame's draws into a list of commands and works out which of them, and which pixels,
 * have to be drawn again. The Add functions estimate the pixels of each draw and hand it to Push,
 * which clips, drops or hashes it; triangle data lies in two side arrays that commands point into
 * by offset. Once the list is complete, CullHidden shortens it, DamageAgainst and
 * WidenForScaledCopies settle the damage, and VisibleIn picks the commands for one damaged
 * rectangle. Two estimates carry all of this: bounds may be too large but not too small, covers
 * too small but not too large.
 */
#include "platform/render/FrameRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/render/Canvas.h"

namespace render {

namespace {

// Triangles drawn without indices have none: memcmp must not see their null pointer.
template <typename T>
bool SameBytes(std::span<const T> a, std::span<const T> b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

// Opaque commands kept as covers while culling; the largest win.
constexpr size_t kMaxCovers = 8;
// Covers smaller than this hide too little to be worth the test.
constexpr int64_t kMinCoverArea = 64 * 64;
// Widening rounds before the whole frame is simply drawn again.
constexpr int kMaxWidenings = 8;

// Every pixel the rectangle may touch, whatever the renderer's rounding: one pixel of margin.
RectI Outer(const RectF& r) {
  // A rectangle from 10.5 to 14.5 gives 9 to 16: floor and ceil take in the partly touched pixels,
  // then comes the margin.
  int x0 = static_cast<int>(std::floor(r.x)) - 1, y0 = static_cast<int>(std::floor(r.y)) - 1;
  int x1 = static_cast<int>(std::ceil(r.Right())) + 1, y1 = static_cast<int>(std::ceil(r.Bottom())) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels the rectangle surely fills: exactly its own on whole pixels, a pixel less on each
// side otherwise (renderers round fractional edges their own way).
RectI Inner(const RectF& r) {
  bool whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
               r.height == std::floor(r.height);
  // One fractional field costs the margin on all four sides: 10.5 to 14.5 shrinks to 12 to 13.
  // Small rectangles may end up empty, which Push takes as covering nothing.
  int margin = whole ? 0 : 1;
  int x0 = static_cast<int>(std::ceil(r.x)) + margin, y0 = static_cast<int>(std::ceil(r.y)) + margin;
  int x1 = static_cast<int>(std::floor(r.Right())) - margin, y1 = static_cast<int>(std::floor(r.Bottom())) - margin;
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// FNV-1a, continued from the hash passed in, so calls can be chained and their order changes the
// result.
uint64_t Mix(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
  return hash;
}

// Hashes the bytes as they lie in memory, so values that compare equal but differ in bytes, such
// as 0.0f and -0.0f, hash apart. That costs a needless redraw, not a missed one.
template <class T>
uint64_t Mix(uint64_t hash, const T& value) {
  return Mix(hash, &value, sizeof value);
}

// The fields every command has, for a draw of `kind`.
DrawCommand Command(DrawCommand::Kind kind, CanvasTexture* texture, uint64_t serial, BlendMode blend,
                    const RectI& clip) {
  DrawCommand c;
  c.kind = kind;
  c.texture = texture;
  c.serial = serial;
  c.blend = blend;
  c.clip = clip;
  return c;
}

// Leaves out the texture's address, for which the serial stands, and the vertex and index offsets,
// which shift when earlier triangles change although the picture does not.
uint64_t HashOf(const DrawCommand& c) {
  uint64_t h = 0xCBF29CE484222325ull;
  h = Mix(h, c.kind);
  h = Mix(h, c.blend);
  h = Mix(h, c.color);
  h = Mix(h, c.serial);
  h = Mix(h, c.source);
  h = Mix(h, c.target);
  h = Mix(h, c.clip);
  h = Mix(h, c.degrees);
  h = Mix(h, c.flipped);
  return Mix(h, c.bounds);
}

}  // namespace

void FrameRecord::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

// The single way into the list. A command clipped away entirely is dropped without notice, so a
// caller that stores more data for it must check whether it was kept.
void FrameRecord::Push(DrawCommand command) {
  command.bounds = Intersection(command.bounds, command.clip);
  if (IsEmpty(command.bounds)) return;
  command.covers = command.opaque ? Intersection(command.covers, command.clip) : RectI{};
  command.opaque = command.opaque && !IsEmpty(command.covers);
  // Hashed only now because the clipped bounds are part of the hash. Triangles are hashed by
  // AddTriangles, which adds their vertices and indices.
  if (command.kind != DrawCommand::Kind::Triangles) command.hash = HashOf(command);
  commands_.push_back(command);
}

void FrameRecord::AddFill(const RectF& rect, uint32_t color, const RectI& clip) {
  if (rect.IsEmpty()) return;
  DrawCommand c = Command(DrawCommand::Kind::Fill, nullptr, 0, BlendMode::Blend, clip);
  c.color = color;
  c.target = rect;
  c.bounds = Outer(rect);
  // The top byte is alpha: 0xFF102030 can hide what lies under it, 0x80102030 cannot.
  c.opaque = color >> 24 == 0xFF;
  c.covers = Inner(rect);
  Push(c);
}

void FrameRecord::AddCopy(CanvasTexture* texture, uint64_t serial, bool textureOpaque, const RectF& source,
                          const RectF& target, uint32_t tint, BlendMode blend, const RectI& clip) {
  DrawCommand c = Command(DrawCommand::Kind::Copy, texture, serial, blend, clip);
  c.color = tint;
  c.source = source;
  c.target = target;
  c.bounds = Outer(target);
  // Compared as rounded sizes: 100.4 pixels drawn onto 100 count as unscaled, 100 onto 101 as
  // scaled.
  c.scaled = std::lround(source.width) != std::lround(target.width) ||
             std::lround(source.height) != std::lround(target.height);
  // All three are needed: a see-through texture, another blend mode or a fading tint would let
  // what lies below show through.
  c.opaque = textureOpaque && blend == BlendMode::Blend && tint >> 24 == 0xFF;
  c.covers = Inner(target);
  Push(c);
}

void FrameRecord::AddTurned(CanvasTexture* texture, uint64_t serial, const RectF& source, const RectF& target,
                            float degrees, bool flipped, uint32_t tint, BlendMode blend, const RectI& clip) {
  DrawCommand c = Command(DrawCommand::Kind::Turned, texture, serial, blend, clip);
  c.color = tint;
  c.source = source;
  c.target = target;
  c.degrees = degrees;
  c.flipped = flipped;
  // The turned rectangle's bounding box, a pixel wider still: the renderer turns the picture
  // into a box of whole pixels of its own.
  float turn = degrees * 3.14159265f / 180;
  // Absolute values make one formula serve every quadrant. A 100 by 20 picture turned by 90
  // degrees has cs near 0 and sn 1, so its half width is 10 and its half height 50, around an
  // unchanged centre.
  float cs = std::abs(std::cos(turn)), sn = std::abs(std::sin(turn));
  float halfWidth = (target.width * cs + target.height * sn) / 2,
        halfHeight = (target.width * sn + target.height * cs) / 2;
  float cx = target.x + target.width / 2, cy = target.y + target.height / 2;
  c.bounds = Outer({cx - halfWidth - 1, cy - halfHeight - 1, 2 * halfWidth + 2, 2 * halfHeight + 2});
  Push(c);
}

void FrameRecord::AddTriangles(CanvasTexture* texture, uint64_t serial, std::span<const Vertex> vertices,
                               std::span<const int> indices, BlendMode blend, const RectI& clip) {
  if (vertices.empty()) return;
  float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
  for (const Vertex& v : vertices)
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  DrawCommand c = Command(DrawCommand::Kind::Triangles, texture, serial, blend, clip);
  c.bounds = Outer({x0, y0, x1 - x0, y1 - y0});
  // The offsets are where the data will land if the command is kept; nothing is appended until
  // Push has decided.
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(vertices.size());
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  c.indexCount = static_cast<uint32_t>(indices.size());
  size_t before = commands_.size();
  Push(c);
  // Push dropped the command, so its vertices and indices must not be stored either.
  if (commands_.size() == before) return;
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  DrawCommand& kept = commands_.back();
  uint64_t h = HashOf(kept);
  h = Mix(h, vertices.data(), vertices.size_bytes());
  kept.hash = Mix(h, indices.data(), indices.size_bytes());
}

// Walks from the topmost command down, so covers holds only what is painted later than the command
// being tested. A command goes only when a single cover contains its bounds; two covers that hide
// it between them do not count.
void FrameRecord::CullHidden() {
  std::vector<RectI> covers;
  std::vector<bool> hidden(commands_.size(), false);
  for (size_t i = commands_.size(); i-- > 0;) {
    const DrawCommand& c = commands_[i];
    if (std::ranges::any_of(covers, [&](const RectI& cover) { return Contains(cover, c.bounds); })) {
      hidden[i] = true;
      continue;
    }
    if (!c.opaque || AreaOf(c.covers) < kMinCoverArea) continue;
    if (covers.size() < kMaxCovers) {
      covers.push_back(c.covers);
      continue;
    }
    // With the list full, a larger cover takes the place of the smallest one.
    auto smallest = std::ranges::min_element(covers, {}, [](const RectI& r) { return AreaOf(r); });
    if (AreaOf(*smallest) < AreaOf(c.covers)) *smallest = c.covers;
  }
  // Closes the gaps in place and keeps the painting order. The vertices of removed triangles stay
  // in their arrays, so the offsets of the remaining commands hold.
  size_t kept = 0;
  for (size_t i = 0; i < commands_.size(); ++i)
    if (!hidden[i]) commands_[kept++] = commands_[i];
  commands_.resize(kept);
}

namespace {

// The pixels a copy onto whole pixels draws, exactly; empty for any other command.
RectI ExactTarget(const DrawCommand& c) {
  const RectF& t = c.target;
  if (c.kind != DrawCommand::Kind::Copy || c.scaled || t.x != std::floor(t.x) || t.y != std::floor(t.y) ||
      t.width != std::floor(t.width) || t.height != std::floor(t.height))
    return {};
  RectI exact{static_cast<int>(t.x), static_cast<int>(t.y), static_cast<int>(t.width), static_cast<int>(t.height)};
  // A copy cut by its clip does not draw its full target, so it counts as having none.
  return Contains(c.clip, exact) ? exact : RectI{};
}

}  // namespace

// Takes the lowest opaque, untinted, unchanged copy of at least minArea with one or more unchanged
// layers directly above it in the list, each wholly inside it. The run ends at the first command
// that fails a test.
BackdropStack FrameRecord::FindBackdrop(int64_t minArea, const FrameRecord& previous) const {
  // What is the same as in the frame before, at the same place in the painting order.
  auto still = [&](size_t j) {
    // Compared by index, so a command inserted or removed lower down shifts the rest and can leave
    // a frame without a backdrop.
    return j < previous.commands_.size() && Same(commands_[j], previous, previous.commands_[j]);
  };
  for (size_t i = 0; i < commands_.size(); ++i) {
    const DrawCommand& base = commands_[i];
    // A white opaque fill passes here too, but ExactTarget gives it an empty area.
    if (!base.opaque || base.color != 0xFFFFFFFF || !still(i)) continue;
    RectI area = ExactTarget(base);
    if (AreaOf(area) < minArea) continue;
    size_t end = i + 1;
    while (end < commands_.size()) {
      const DrawCommand& layer = commands_[end];
      RectI drawn = ExactTarget(layer);
      if (IsEmpty(drawn) || !Contains(area, drawn) || layer.blend != BlendMode::Blend || !still(end)) break;
      ++end;
    }
    // A base without layers is one copy already, so a texture would save nothing.
    if (end == i + 1) continue;
    uint64_t key = 0xCBF29CE484222325ull;
    // Each hash includes serial and target, so a changed or moved layer gives another key, and
    // BackdropFor draws its texture anew.
    for (size_t j = i; j < end; ++j) key = Mix(key, commands_[j].hash);
    return {i, end - i, area, key};
  }
  return {};
}

// Collects from the top down and reverses at the end, so the result is in painting order. The
// pointers lead into commands_ and hold only until that list changes.
void FrameRecord::VisibleIn(const RectI& area, std::vector<const DrawCommand*>& visible) const {
  visible.clear();
  std::array<RectI, kMaxCovers> covers;
  size_t coverCount = 0;
  for (size_t i = commands_.size(); i-- > 0;) {
    const DrawCommand& c = commands_[i];
    // Only the part inside the area has to be hidden, so more can be skipped here than in
    // CullHidden, which tests the full bounds.
    RectI touched = Intersection(c.bounds, area);
    if (IsEmpty(touched) || std::any_of(covers.begin(), covers.begin() + static_cast<std::ptrdiff_t>(coverCount),
                                        [&](const RectI& cover) { return Contains(cover, touched); }))
      continue;
    visible.push_back(&c);
    if (!c.opaque) continue;
    RectI cover = Intersection(c.covers, area);
    // This command fills the whole area, so nothing below it can show.
    if (cover == area) break;
    if (AreaOf(cover) < kMinCoverArea) continue;
    if (coverCount < kMaxCovers) {
      covers[coverCount++] = cover;
      continue;
    }
    // Searching the whole array is right only because all kMaxCovers entries are filled by now.
    auto smallest = std::min_element(covers.begin(), covers.end(),
                                     [](const RectI& a, const RectI& b) { return AreaOf(a) < AreaOf(b); });
    if (AreaOf(*smallest) < AreaOf(cover)) *smallest = cover;
  }
  std::reverse(visible.begin(), visible.end());
}

// `a` must belong to this record and `b` to `other`, since each one's offsets are read from its
// own arrays. The hash rejects most differences cheaply; the fields are still compared because
// hashes can collide.
bool FrameRecord::Same(const DrawCommand& a, const FrameRecord& other, const DrawCommand& b) const {
  if (a.hash != b.hash || a.kind != b.kind || a.blend != b.blend || a.color != b.color || a.serial != b.serial ||
      !(a.source == b.source) || !(a.target == b.target) || !(a.clip == b.clip) || !(a.bounds == b.bounds) ||
      a.degrees != b.degrees || a.flipped != b.flipped)
    return false;
  if (a.kind != DrawCommand::Kind::Triangles) return true;
  auto va = VerticesOf(a), vb = other.VerticesOf(b);
  auto ia = IndicesOf(a), ib = other.IndicesOf(b);
  return SameBytes(va, vb) && SameBytes(ia, ib);
}

void FrameRecord::DamageAgainst(const FrameRecord& previous, DamageRegion& damage) const {
  const auto& before = previous.commands_;
  std::vector<std::pair<uint64_t, uint32_t>> byHash(before.size());
  for (size_t j = 0; j < before.size(); ++j) byHash[j] = {before[j].hash, static_cast<uint32_t>(j)};
  // Sorted by hash, then index, so commands with equal hashes are tried in their painting order.
  std::ranges::sort(byHash);
  std::vector<bool> matched(before.size(), false);
  // Twins must keep their order: a command matched behind one matched before it has moved in
  // the painting order, and the pixels where it overlaps others may differ.
  int64_t last = -1;
  for (const DrawCommand& c : commands_) {
    auto range = std::ranges::equal_range(byHash, std::pair<uint64_t, uint32_t>{c.hash, 0},
                                          [](const auto& a, const auto& b) { return a.first < b.first; });
    bool found = false;
    for (const auto& [hash, j] : range) {
      // If A, B becomes B, A, then B matches index 1 and A, at index 0, is refused: A is damaged
      // both as new and as old.
      if (matched[j] || static_cast<int64_t>(j) <= last || !Same(c, previous, before[j])) continue;
      matched[j] = true;
      last = j;
      found = true;
      break;
    }
    if (!found) damage.Add(c.bounds);
  }
  // What is left was removed, changed or moved, and its old pixels must be painted over. A moved
  // picture thus damages both its old and its new place.
  for (size_t j = 0; j < before.size(); ++j)
    if (!matched[j]) damage.Add(before[j].bounds);
}

// Makes each scaled copy lie wholly inside one damage rectangle or outside them all. A rectangle
// that grows for one copy may cut into another checked earlier, hence the repeated rounds.
void FrameRecord::WidenForScaledCopies(DamageRegion& damage) const {
  for (int round = 0; round < kMaxWidenings; ++round) {
    bool widened = false;
    for (const DrawCommand& c : commands_) {
      if (!c.scaled) continue;
      for (const RectI& r : damage.Rects())
        if (Overlaps(r, c.bounds) && !Contains(r, c.bounds)) {
          // AddJoined changes the vector this loop runs over, so the loop must be left at once.
          damage.AddJoined(c.bounds);
          widened = true;
          break;
        }
    }
    if (!widened) return;
  }
  damage.AddWhole();
}

}  // namespace render

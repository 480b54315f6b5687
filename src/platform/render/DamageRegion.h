// DamageRegion: the pixels of a frame that must be drawn again, as a few rectangles, which may
// overlap (each is drawn from the bottom up, so a pixel drawn twice comes out the same).
// Rectangles that touch are merged into their bounding box when it costs little more than the
// two (redrawing a little more is cheap, a missed pixel is a glitch), and past kMaxRects the two
// whose joining adds the fewest pixels become one, until kMaxRects are left. "Whole" is the
// frame's every pixel: after a resize, or when the changes cover most of it anyway.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Rect.h"

namespace render {

class DamageRegion {
 public:
  static constexpr size_t kMaxRects = 24;
  // Pixels a merge may add beyond the two boxes' own: small neighbours are drawn as one.
  static constexpr int64_t kJoinSlack = 32 * 32;

  // The frame's bounds; rectangles added are cut to them.
  explicit DamageRegion(RectI bounds = {}) : bounds_(bounds) {}

  void Add(RectI rect);
  // Merged with every rectangle it touches, whatever the cost: for what must not be cut by an
  // edge of the damage.
  void AddJoined(RectI rect);
  void AddWhole();
  // The same pixels as rectangles none of which overlap or touch another.
  DamageRegion Joined() const;
  bool IsEmpty() const { return rects_.empty(); }
  bool IsWhole() const { return rects_.size() == 1 && rects_.front() == bounds_; }
  const std::vector<RectI>& Rects() const { return rects_; }
  RectI Bounds() const { return bounds_; }
  int64_t Area() const;
  // The rectangle that holds `rect`, or -1 when it reaches outside every one.
  int Containing(const RectI& rect) const;

 private:
  void Merge(RectI rect, bool joinAll);
  void JoinCheapestPair();

  RectI bounds_;
  std::vector<RectI> rects_;
};

// Rectangle helpers on whole pixels.
bool Overlaps(const RectI& a, const RectI& b);
bool Contains(const RectI& outer, const RectI& inner);
RectI Intersection(const RectI& a, const RectI& b);
RectI Union(const RectI& a, const RectI& b);
inline bool IsEmpty(const RectI& r) { return r.width <= 0 || r.height <= 0; }
inline int64_t AreaOf(const RectI& r) { return IsEmpty(r) ? 0 : static_cast<int64_t>(r.width) * r.height; }

}  // namespace render

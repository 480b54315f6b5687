#include "platform/render/DamageRegion.h"

#include <algorithm>
#include <cstdint>

namespace render {

bool Overlaps(const RectI& a, const RectI& b) {
  return !IsEmpty(a) && !IsEmpty(b) && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

bool Contains(const RectI& outer, const RectI& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

RectI Intersection(const RectI& a, const RectI& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

RectI Union(const RectI& a, const RectI& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Touching counts: two boxes side by side redraw as one.
bool Touches(const RectI& a, const RectI& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Two boxes drawn as one when their bounding box costs little more than the two of them
// (pixels where they overlap are drawn twice otherwise); a box inside another always joins it.
bool WorthJoining(const RectI& a, const RectI& b) {
  if (!Touches(a, b)) return false;
  if (Contains(a, b) || Contains(b, a)) return true;
  return AreaOf(Union(a, b)) <= AreaOf(a) + AreaOf(b) + DamageRegion::kJoinSlack;
}

}  // namespace

void DamageRegion::Add(RectI rect) { Merge(rect, false); }

void DamageRegion::AddJoined(RectI rect) { Merge(rect, true); }

void DamageRegion::Merge(RectI rect, bool joinAll) {
  rect = Intersection(rect, bounds_);
  if (render::IsEmpty(rect)) return;
  // A merged box may now touch others: keep merging until it stands alone.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects_.size(); ++i)
      if (joinAll ? Touches(rects_[i], rect) : WorthJoining(rects_[i], rect)) {
        rect = Union(rect, rects_[i]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
  }
  rects_.push_back(rect);
  while (rects_.size() > kMaxRects) JoinCheapestPair();
}

// The two boxes whose bounding box adds the fewest pixels beyond theirs drawn as one: many small
// changes (particles) stay many small boxes rather than one over all of them.
void DamageRegion::JoinCheapestPair() {
  size_t best = 0, other = 1;
  int64_t bestCost = INT64_MAX;
  for (size_t i = 0; i < rects_.size(); ++i)
    for (size_t j = i + 1; j < rects_.size(); ++j) {
      int64_t cost = AreaOf(Union(rects_[i], rects_[j])) - AreaOf(rects_[i]) - AreaOf(rects_[j]);
      if (cost < bestCost) bestCost = cost, best = i, other = j;
    }
  RectI joined = Union(rects_[best], rects_[other]);
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(other));
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(best));
  rects_.push_back(joined);
}

void DamageRegion::AddWhole() {
  if (render::IsEmpty(bounds_)) return;
  rects_.assign(1, bounds_);
}

DamageRegion DamageRegion::Joined() const {
  DamageRegion joined(bounds_);
  for (const RectI& r : rects_) joined.AddJoined(r);
  return joined;
}

int64_t DamageRegion::Area() const {
  int64_t area = 0;
  for (const RectI& r : rects_) area += AreaOf(r);
  return area;
}

int DamageRegion::Containing(const RectI& rect) const {
  for (size_t i = 0; i < rects_.size(); ++i)
    if (Contains(rects_[i], rect)) return static_cast<int>(i);
  return -1;
}

}  // namespace render

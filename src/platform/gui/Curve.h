// Curve: a keyframed curve over time, the shape of a tween or any value animated in an asset.
// Keys hold a time, a value and the slopes into and out of the key; between two keys the curve
// is the cubic Hermite segment of those slopes, outside them it holds the end values. An empty
// curve maps every time to itself (a tween without one keeps the shape of its easing).
//
// Two stored forms: a flat list of numbers, four per key (time, value, in slope, out slope),
// as template fields carry it, and JSON text for assets:
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2.5}, ...]}
// (or the key list alone); a key without a slope takes the straight line to its neighbour.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// Curve text that is not a curve; the message says where.
class CurveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Curve {
 public:
  Curve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit Curve(std::vector<Keyframe> keys);

  // A straight line from (0, 0) to (1, 1).
  static Curve Linear();
  // From (0, 0) to (1, 1), flat at both ends.
  static Curve EaseInOut();

  // --- stored forms
  // Throws CurveError when the text is not a curve (source names it in the message).
  static Curve Parse(std::string_view json, std::string_view source = "curve");
  std::string ToJson() const;
  // Four numbers per key; a tail of fewer than four is dropped.
  static Curve FromNumbers(std::span<const float> numbers);
  std::vector<float> ToNumbers() const;

  // --- reading
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  friend bool operator==(const Curve&, const Curve&) = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace gui

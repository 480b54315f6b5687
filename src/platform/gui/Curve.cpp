/*
 * Builds keyframe curves from JSON, flat numbers or code, and evaluates them. Parse accepts either
 * stored form and, for keys written as objects, fills in absent slopes before building the curve.
 * Every way of building one from keys ends in the sorting constructor, and Evaluate relies on that
 * order for its binary search. Malformed text is reported as a CurveError that starts with the
 * source name.
 */
#include "platform/gui/Curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace gui {

namespace {

using json = nlohmann::json;

// Remembers which slopes the text gave, since a written slope of 0 must be kept and an absent one
// filled in.
struct ParsedKey {
  Keyframe key;
  bool hasIn = false, hasOut = false;
};

float Number(const json& object, const char* name, std::string_view source) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_number())
    throw CurveError(std::string(source) + ": a key needs a number \"" + name + "\"");
  return it->get<float>();
}

// An absent field is allowed, but a present one of the wrong type throws instead of being treated
// as absent.
std::optional<float> OptionalNumber(const json& object, const char* name, std::string_view source) {
  auto it = object.find(name);
  if (it == object.end()) return std::nullopt;
  if (!it->is_number()) throw CurveError(std::string(source) + ": \"" + name + "\" is not a number");
  return it->get<float>();
}

ParsedKey ParseKey(const json& object, std::string_view source) {
  if (!object.is_object()) throw CurveError(std::string(source) + ": a key is not an object");
  ParsedKey parsed{{Number(object, "time", source), Number(object, "value", source)}};
  if (auto in = OptionalNumber(object, "inTangent", source)) parsed.key.inTangent = *in, parsed.hasIn = true;
  if (auto out = OptionalNumber(object, "outTangent", source)) parsed.key.outTangent = *out, parsed.hasOut = true;
  return parsed;
}

// Slopes left out of hand-written keys follow the straight line to the neighbour.
std::vector<Keyframe> FillSlopes(std::vector<ParsedKey> parsed) {
  // Neighbours must be next to each other in time before slopes are taken between them.
  std::sort(parsed.begin(), parsed.end(),
            [](const ParsedKey& a, const ParsedKey& b) { return a.key.time < b.key.time; });
  auto slope = [](const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    // From (0, 0) to (2, 1) the slope is 0.5. Two keys at one time have no finite slope, so 0 is
    // used instead of dividing by zero.
    return dt > 0 ? (b.value - a.value) / dt : 0.0f;
  };
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < parsed.size(); ++i) {
    Keyframe key = parsed[i].key;
    // The first key has no neighbour before it and the last none after it, so their outer slopes
    // stay 0; Evaluate does not read those. Only times and values of neighbours are used, so
    // slopes filled earlier do not affect later ones.
    if (!parsed[i].hasIn && i > 0) key.inTangent = slope(parsed[i - 1].key, key);
    if (!parsed[i].hasOut && i + 1 < parsed.size()) key.outTangent = slope(key, parsed[i + 1].key);
    keys.push_back(key);
  }
  return keys;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Keys at the same time keep the order given, which decides the value on each side of a jump.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear() { return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

Curve Curve::EaseInOut() { return Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

Curve Curve::Parse(std::string_view text, std::string_view source) {
  // With exceptions turned off, bad text yields a discarded value, which becomes a CurveError
  // below.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) throw CurveError(std::string(source) + ": not JSON");
  if (root.is_object()) {
    auto keys = root.find("keys");
    if (keys == root.end()) throw CurveError(std::string(source) + ": no \"keys\"");
    // The assignment takes its argument by value, so the list is copied before the old root that
    // contains it is released.
    root = *keys;
  }
  if (!root.is_array()) throw CurveError(std::string(source) + ": keys are not a list");
  // all_of is true for an empty list; that case goes on to the loop below and gives an empty
  // curve.
  if (std::all_of(root.begin(), root.end(), [](const json& j) { return j.is_number(); }) && !root.empty()) {
    std::vector<float> numbers = root.get<std::vector<float>>();
    // FromNumbers would silently drop a tail, so 6 numbers are rejected here first.
    if (numbers.size() % 4 != 0) throw CurveError(std::string(source) + ": four numbers per key");
    return FromNumbers(numbers);
  }
  std::vector<ParsedKey> parsed;
  for (const json& key : root) parsed.push_back(ParseKey(key, source));
  return Curve(FillSlopes(std::move(parsed)));
}

// Writes both slopes of every key, so Parse has none to fill in when it reads the text back.
std::string Curve::ToJson() const {
  json keys = json::array();
  for (const Keyframe& k : keys_)
    keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
  return json{{"keys", keys}}.dump();
}

Curve Curve::FromNumbers(std::span<const float> numbers) {
  std::vector<Keyframe> keys;
  for (size_t i = 0; i + 4 <= numbers.size(); i += 4)
    keys.push_back({numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]});
  return Curve(std::move(keys));
}

std::vector<float> Curve::ToNumbers() const {
  std::vector<float> numbers;
  numbers.reserve(keys_.size() * 4);
  for (const Keyframe& k : keys_) numbers.insert(numbers.end(), {k.time, k.value, k.inTangent, k.outTangent});
  return numbers;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return time;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than time; the end checks above keep it off the first key. With keys
  // at 0, 1, 1 and 2, time 1 starts from the second key at 1, so a jump shows its new value at
  // once.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // An infinite slope (built in code; JSON has none) holds the value until the next key.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
  // Hermite basis; the slopes are per unit of time, so they scale with the segment's length.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // EaseInOut at 0.25 has zero slopes and leaves h01 = 0.15625; Linear adds 0.140625 and -0.046875
  // from its slopes, giving 0.25.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace gui

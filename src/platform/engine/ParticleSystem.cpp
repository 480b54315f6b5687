/*
 * Simulates particles from their birth values. Update passes the frame's time to Simulate, which
 * first ages the living particles, then emits those due from the rate and the bursts, each already
 * aged by the part of the step after its birth. Aging goes on when the system is stopped, so the
 * living ones finish. All emission draws from one generator, which Play reseeds, so the order of
 * draws decides how each particle turns out. Size and colour are worked out from the curves on
 * request.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Material.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegrees = kPi / 180;
// A cycle shorter than this would make the burst loop spin; no effect is that fast.
constexpr float kShortestCycle = 1e-3f;

// Linear between keys, flat beyond the first and the last; keys are in time order.
template <class Key, class Value, class Get>
Value Evaluate(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    float span = b.time - a.time;
    // Here a.time < t <= b.time, so f is above 0 and at most 1. Keys (0, 1) and (0.5, 3) at t =
    // 0.25 give f = 0.5 and the value 2.
    float f = span > 0 ? (t - a.time) / span : 1;
    return get(a) * (1 - f) + get(b) * f;
  }
  return get(keys.back());
}

// Gives colours the * and + that Evaluate needs and Color lacks.
struct Rgba {
  float r, g, b, a;
  friend Rgba operator*(Rgba c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
  friend Rgba operator+(Rgba x, Rgba y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
};

// A range kept in a template as [min, max].
void RangeField(FieldVisitor& v, std::string_view name, FloatRange& range) {
  // The visitor may change the field, so the bounds travel in a local Vec2 and are copied back.
  Vec2 bounds{range.min, range.max};
  v.Field(name, bounds);
  range = {bounds.x, bounds.y};
}

}  // namespace

// --- renderer

void ParticleRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
  // Without this, Awake would load the template's material after a null was set here.
  materialPath_.clear();
}

std::shared_ptr<Material> ParticleRenderer::OwnMaterial() {
  // Copies once: the flag makes later calls return the same copy, until SetSharedMaterial clears
  // it.
  if (material_ && !ownsMaterial_) {
    material_ = std::make_shared<Material>(*material_);
    ownsMaterial_ = true;
  }
  return material_;
}

// --- playing

void ParticleSystem::Play() {
  // Without this return, a second call would rewind the cycle and repeat the seed's sequence.
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  pendingEmission_ = 0;
  random_.seed(settings_.seed);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { EmitAged(count, 0); }

void ParticleSystem::Simulate(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0)) return;
  // Must come before emission: particles born in this step get their age from EmitAged and would
  // otherwise be aged twice.
  Age(seconds);
  if (!playing_) return;

  float duration = std::max(settings_.duration, kShortestCycle);
  float start = time_;
  // A system that does not loop emits only up to the end of its cycle.
  float emitting = settings_.loop ? seconds : std::max(0.0f, std::min(seconds, duration - start));

  float rate = std::max(0.0f, settings_.emissionRate);
  if (rate > 0 && emitting > 0) {
    // With 0.4 pending, a rate of 10 and a step of 0.2 s, 2.4 are owed: two particles are born,
    // aged 0.2 - 0.6 / 10 = 0.14 and 0.2 - 1.6 / 10 = 0.04, and 0.4 carries over.
    float owed = pendingEmission_ + rate * emitting;
    auto due = static_cast<int>(std::floor(owed));
    // The k-th particle is born when the owed amount reaches k.
    for (int k = 1; k <= due; ++k) EmitAged(1, seconds - (static_cast<float>(k) - pendingEmission_) / rate);
    pendingEmission_ = owed - static_cast<float>(due);
  }
  // These times run past the cycle's end without wrapping. The last one is the end of the whole
  // step, so ages stay right when emission stopped earlier.
  EmitBursts(start, start + emitting, start + seconds);

  if (settings_.loop) {
    // One long step can cover several cycles, so a single subtraction would not do.
    time_ = std::fmod(start + seconds, duration);
  } else {
    time_ = std::min(start + seconds, duration);
    if (time_ >= duration) playing_ = false;
  }
}

void ParticleSystem::EmitBursts(float from, float to, float end) {
  if (settings_.bursts.empty() || to <= from) return;
  float duration = std::max(settings_.duration, kShortestCycle);
  for (float cycle = 0; cycle < to; cycle += duration)
    for (const ParticleBurst& burst : settings_.bursts) {
      // The window includes `from` but not `to`, so a burst on the border of two steps is left to
      // the later one. With a duration of 1 and a burst at 0.2, a step from 0.9 to 1.3 fires it at
      // 1.2, aged 0.1.
      float at = cycle + burst.time;
      if (at >= from && at < to) EmitAged(burst.count, end - at);
    }
}

void ParticleSystem::Age(float seconds) {
  Vec2 g = settings_.gravity;
  std::erase_if(particles_, [&](Particle& p) {
    p.age += seconds;
    if (p.age >= p.lifetime) return true;
    // Computed from birth at the full age, not added up step by step, so rounding aside the step
    // size does not matter. A change of gravity therefore bends the whole path, including the part
    // already flown.
    p.velocity = p.birthVelocity + g * p.age;
    p.position = p.birthPosition + p.birthVelocity * p.age + g * (0.5f * p.age * p.age);
    return false;
  });
}

void ParticleSystem::EmitAged(int count, float age) {
  const ParticleSystemSettings& s = settings_;
  for (int i = 0; i < count; ++i) {
    // Every value is drawn even for a particle that will not be kept, so that the sequence
    // of particles does not depend on the cap or the frame rate.
    Particle p;
    // The order of the draws is part of the result: swapping two gives other particles for the
    // same seed.
    p.lifetime = Pick(s.startLifetime);
    float speed = Pick(s.startSpeed);
    p.startSize = Pick(s.startSize);
    p.rotation = Pick(s.startRotation);
    p.startColor = s.startColor;
    // A spread of 60 around a direction of 90 gives angles between 60 and 120 degrees.
    float angle = (s.direction + (Random01() - 0.5f) * s.spread) * kDegrees;
    // The square root spreads births evenly over the disc's area; a plain fraction would crowd the
    // centre. A draw of 0.25 lands at half the radius.
    float distance = s.radius * std::sqrt(Random01());
    float around = Random01() * 2 * kPi;
    p.birthPosition = {distance * std::cos(around), distance * std::sin(around)};
    p.birthVelocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    // Also drops a particle that would have been born and died within this same step.
    if (static_cast<int>(particles_.size()) >= s.maxParticles || age >= p.lifetime) continue;
    // Rounding in Simulate can leave the age of the last particle just below zero.
    p.age = std::max(0.0f, age);
    p.velocity = p.birthVelocity + s.gravity * p.age;
    p.position = p.birthPosition + p.birthVelocity * p.age + s.gravity * (0.5f * p.age * p.age);
    particles_.push_back(p);
  }
}

// Keeps the top 24 of 32 bits, which a float holds exactly, so the result is at least 0 and below
// 1.
float ParticleSystem::Random01() {
  // Built from the generator's bits rather than a library distribution, whose results the
  // standard leaves to each implementation: the same seed must give the same particles.
  return static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f);
}

// Draws even when the bounds are equal, so narrowing a range does not shift the later draws.
float ParticleSystem::Pick(FloatRange range) { return range.min + (range.max - range.min) * Random01(); }

// --- particles

float ParticleSystem::SizeOf(const Particle& particle) const {
  float t = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
  return particle.startSize *
         Evaluate(settings_.sizeOverLifetime, t, 1.0f, [](const ParticleSizeKey& k) { return k.size; });
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  float t = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
  Rgba over = Evaluate(settings_.colorOverLifetime, t, Rgba{1, 1, 1, 1}, [](const ParticleColorKey& k) {
    return Rgba{k.color.r, k.color.g, k.color.b, k.color.a};
  });
  const Color& c = particle.startColor;
  return {c.r * over.r, c.g * over.g, c.b * over.b, c.a * over.a};
}

// --- life cycle

void ParticleSystem::Awake() {
  // Emit works without Play, so the generator needs its seed here too.
  random_.seed(settings_.seed);
  if (renderer_.materialPath_.empty() || renderer_.material_) return;
  renderer_.material_ = Material::Load(renderer_.materialPath_);
  if (!renderer_.material_)
    Log::Error("material ", renderer_.materialPath_, " not found (particle system ", Name(), ")");
}

void ParticleSystem::OnEnable() {
  if (settings_.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // Play ignores a system that is still playing, so without this the next OnEnable would not
  // restart it.
  Stop();
  Clear();
}

void ParticleSystem::Update() { Simulate(settings_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::VisitFields(FieldVisitor& v) {
  ParticleSystemSettings& s = settings_;
  v.Field("duration", s.duration);
  v.Field("loop", s.loop);
  v.Field("playOnAwake", s.playOnAwake);
  v.Field("useUnscaledTime", s.useUnscaledTime);
  RangeField(v, "startLifetime", s.startLifetime);
  RangeField(v, "startSpeed", s.startSpeed);
  RangeField(v, "startSize", s.startSize);
  RangeField(v, "startRotation", s.startRotation);
  v.Field("startColor", s.startColor);
  v.Field("gravity", s.gravity);
  v.Field("emissionRate", s.emissionRate);
  v.Field("maxParticles", s.maxParticles);
  v.Field("radius", s.radius);
  v.Field("direction", s.direction);
  v.Field("spread", s.spread);
  // Passed as a signed number: a seed above 2147483647 shows as negative and converts back to the
  // same seed.
  auto seed = static_cast<int32_t>(s.seed);
  v.Field("seed", seed);
  s.seed = static_cast<uint32_t>(seed);

  // Lists of keys are flat numbers in a template: bursts as (time, count) pairs, sizes as
  // (time, size) pairs, colours as (time, r, g, b, a).
  std::vector<float> flat;
  for (const ParticleBurst& b : s.bursts) flat.insert(flat.end(), {b.time, static_cast<float>(b.count)});
  v.Field("bursts", flat);
  // Rebuilt from whatever the visitor left in `flat`, so one path serves reading and writing. A
  // number without its partner at the end is dropped.
  s.bursts.clear();
  for (size_t i = 0; i + 1 < flat.size(); i += 2)
    s.bursts.push_back({flat[i], static_cast<int>(std::lround(flat[i + 1]))});
  flat.clear();
  for (const ParticleSizeKey& k : s.sizeOverLifetime) flat.insert(flat.end(), {k.time, k.size});
  v.Field("sizeOverLifetime", flat);
  s.sizeOverLifetime.clear();
  for (size_t i = 0; i + 1 < flat.size(); i += 2) s.sizeOverLifetime.push_back({flat[i], flat[i + 1]});
  flat.clear();
  for (const ParticleColorKey& k : s.colorOverLifetime)
    flat.insert(flat.end(), {k.time, k.color.r, k.color.g, k.color.b, k.color.a});
  v.Field("colorOverLifetime", flat);
  s.colorOverLifetime.clear();
  // Takes whole groups of five: 12 numbers give two keys and the last two are ignored.
  for (size_t i = 0; i + 4 < flat.size(); i += 5)
    s.colorOverLifetime.push_back({flat[i], {flat[i + 1], flat[i + 2], flat[i + 3], flat[i + 4]}});

  v.Field("sortingOrder", renderer_.sortingOrder_);
  v.Field("atlas", renderer_.atlas_);
  v.Field("spriteName", renderer_.spriteName_);
  v.Field("material", renderer_.materialPath_);
}

}  // namespace engine

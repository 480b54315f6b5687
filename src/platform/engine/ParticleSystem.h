// ParticleSystem: a flat particle emitter on its object. Particles live in the object's local
// units (UI units under a UI root) and move with it; they are emitted at a rate and in bursts
// while the system plays, start with a lifetime, speed, size, rotation and colour picked
// between the settings' bounds, fall with gravity, and change size and colour over their life.
// Time is game time (or unscaled time), advanced in Update; the same seed gives the same
// particles frame for frame, every time the system is played. Its renderer settings (sorting
// order, material, sprite) tell the UI toolkit how and where among the panels to draw it.
// Deactivating the object stops the system and clears its particles, so a pooled effect
// plays afresh when it is shown again.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Material;

// A value picked uniformly between two bounds for each particle.
struct FloatRange {
  float min = 0;
  float max = 0;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

// Keys of a curve over a particle's life (time 0 at birth, 1 at death), joined linearly.
struct ParticleSizeKey {
  float time = 0;
  float size = 1;  // multiplies the start size
};
struct ParticleColorKey {
  float time = 0;
  Color color;  // multiplies the start colour
};

struct ParticleSystemSettings {
  float duration = 1;  // seconds of one cycle
  bool loop = true;
  bool playOnAwake = true;  // plays whenever its object becomes active
  bool useUnscaledTime = false;
  FloatRange startLifetime{1, 1};   // seconds
  FloatRange startSpeed{100, 100};  // units per second
  FloatRange startSize{20, 20};     // units
  FloatRange startRotation{0, 0};   // degrees, counter-clockwise
  Color startColor;
  Vec2 gravity{0, 0};       // units per second², in the object's axes
  float emissionRate = 10;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  // Born in a disc of this radius around the object, flying off within
  // `spread` degrees around `direction` (degrees counter-clockwise from +x; 90 is up).
  float radius = 0;
  float direction = 90;
  float spread = 360;
  std::vector<ParticleSizeKey> sizeOverLifetime;    // empty: the start size throughout
  std::vector<ParticleColorKey> colorOverLifetime;  // empty: the start colour throughout
  uint32_t seed = 1;
};

struct Particle {
  Vec2 position;  // local units
  Vec2 velocity;  // units per second
  float age = 0;
  float lifetime = 1;
  float startSize = 0;
  float rotation = 0;  // degrees
  Color startColor;
  // Where and how fast it was born, so that its path does not depend on the frame rate.
  Vec2 birthPosition;
  Vec2 birthVelocity;
};

// How the toolkit draws a system: with one sprite of an atlas (plain squares without one),
// tinted by each particle's colour, through an optional material, placed among the panels by
// its sorting order.
class ParticleRenderer {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& atlas() const { return atlas_; }
  void SetAtlas(std::string atlas) { atlas_ = std::move(atlas); }
  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(std::string name) { spriteName_ = std::move(name); }

  // The material as given (possibly an asset shared with others); may be null.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The renderer's own copy of its material, made on the first call, so that changing it
  // changes this renderer only; null without a material.
  std::shared_ptr<Material> OwnMaterial();

 private:
  friend class ParticleSystem;

  int sortingOrder_ = 0;
  std::string atlas_;
  std::string spriteName_;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  std::string materialPath_;  // from a template, loaded when the system wakes
};

class ParticleSystem : public Component {
 public:
  // --- settings
  const ParticleSystemSettings& settings() const { return settings_; }
  ParticleSystemSettings& settings() { return settings_; }
  void SetSettings(ParticleSystemSettings settings) { settings_ = std::move(settings); }
  ParticleRenderer& renderer() { return renderer_; }
  const ParticleRenderer& renderer() const { return renderer_; }

  // --- playing
  // Starts emitting from the beginning of a cycle, with the seed's sequence; nothing when
  // already playing. Particles still alive from before go on.
  void Play();
  // Stops emitting; the particles alive finish their lives.
  void Stop();
  // Removes every particle at once.
  void Clear();
  // Emitting: from Play until Stop, or until the end of the cycle when not looping.
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  // Emits particles now, as a burst would.
  void Emit(int count);
  // Advances the system by some seconds (what Update does with the frame's time).
  void Simulate(float seconds);

  // --- particles
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // A particle's size and colour now, its curves over life applied.
  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Emits `count` particles born `age` seconds before the end of the step.
  void EmitAged(int count, float age);
  void Age(float seconds);
  // The bursts due between two times of the cycle, emitted with their ages at `end`.
  void EmitBursts(float from, float to, float end);
  float Random01();
  float Pick(FloatRange range);

  ParticleSystemSettings settings_;
  ParticleRenderer renderer_;
  std::vector<Particle> particles_;
  std::mt19937 random_;
  float time_ = 0;
  float pendingEmission_ = 0;  // the fraction of a particle owed by the rate
  bool playing_ = false;
};

}  // namespace engine

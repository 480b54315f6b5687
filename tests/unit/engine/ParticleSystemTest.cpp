// Particle systems on the manual clock: how many particles rate and bursts emit, how long they
// live, where they fly, that a seed replays the same particles, and that a pooled effect plays
// afresh each time it is shown.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Template.h"
#include "support/EngineFixture.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemSettings;

// Still particles that outlive the checks unless a case says otherwise.
ParticleSystemSettings Still() {
  // The lifetime of 100 seconds is longer than any run here, and nothing moves or is emitted, so
  // each test switches on just what it checks.
  ParticleSystemSettings s;
  s.startLifetime = {100, 100};
  s.startSpeed = {0, 0};
  s.emissionRate = 0;
  return s;
}

class ParticleSystemTest : public testsupport::EngineTest {
 protected:
  // A system with these settings, played as its object becomes active.
  ParticleSystem* Make(const ParticleSystemSettings& settings, const char* name = "Effect") {
    engine::GameObject* object = engine::GameObject::Create(name);
    // The object is inactive while the component is added and set up. Otherwise the system would
    // begin playing with its default settings before SetSettings.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->SetSettings(settings);
    object->SetActive(true);
    return system;
  }
};

// One row of the emission table: the system runs for `seconds` in frames of `step`, and `expected`
// counts the particles alive at the end, which is all that were emitted since none dies.
struct EmissionCase {
  const char* what;
  float rate;
  std::vector<engine::ParticleBurst> bursts;
  bool loop;
  double seconds;
  double step;
  int expected;
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitTheirCountWhateverTheFrameRate) {
  // At 3 a second, a frame of 0.25 owes 0.75 of a particle; four frames make 3, while dropping the
  // fraction each time would give 0. The burst rows count 5 + 3 = 8 in a cycle, so 16 in two
  // seconds when looping. They rest on a cycle of one second, the default that Still() leaves
  // alone.
  const std::vector<EmissionCase> cases = {
      {"8 a second for a second", 8, {}, true, 1, 0.125, 8},
      {"the same in small frames", 8, {}, true, 1, 1.0 / 64, 8},
      {"the same in one long frame", 8, {}, true, 1, 1, 8},
      {"a fraction owed is kept", 3, {}, true, 1, 0.25, 3},
      {"bursts every cycle", 0, {{0, 5}, {0.5f, 3}}, true, 2, 0.125, 16},
      {"bursts once without looping", 0, {{0, 5}, {0.5f, 3}}, false, 2, 0.125, 8},
      {"a rate stops at the end of the cycle", 8, {}, false, 3, 0.125, 8},
  };
  for (const EmissionCase& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystemSettings s = Still();
    s.emissionRate = c.rate;
    s.bursts = c.bursts;
    s.loop = c.loop;
    ParticleSystem* system = Make(s);
    Run(c.seconds, c.step);
    EXPECT_EQ(system->particleCount(), c.expected);
    // The cases without looping run past the end of their cycle, so by now they have stopped by
    // themselves.
    EXPECT_EQ(system->isPlaying(), c.loop);
    // The Step carries the destruction out, so that no system is left running into the next case.
    engine::Object::Destroy(system->gameObject());
    Step();
  }
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeAndTheCapHolds) {
  ParticleSystemSettings s = Still();
  s.startLifetime = {0.5f, 0.5f};
  s.bursts = {{0, 3}};
  s.loop = false;
  s.duration = 0.25f;
  ParticleSystem* burst = Make(s);
  // Three frames of 0.125 go past the cycle of 0.25 but not past the lifetime of 0.5, so emission
  // is over while the particles still live.
  Run(0.375, 0.125);
  ASSERT_EQ(burst->particleCount(), 3);
  EXPECT_FLOAT_EQ(burst->particles()[0].age, 0.375f);
  // Brings the age to 0.5. Steps of 0.125 add up exactly in binary, so this tests the limit itself
  // and not a rounding near it.
  Step(0.125);
  EXPECT_EQ(burst->particleCount(), 0) << "gone at exactly its lifetime";
  EXPECT_FALSE(burst->IsAlive());

  // A steady stream of half-second particles holds the ones born in the last half second.
  s = Still();
  s.startLifetime = {0.5f, 0.5f};
  // 8 a second, each living half a second, leaves 8 × 0.5 = 4 alive at a time.
  s.emissionRate = 8;
  ParticleSystem* stream = Make(s);
  Run(2, 0.125);
  EXPECT_EQ(stream->particleCount(), 4);

  s = Still();
  s.emissionRate = 100;
  // The rate would give 100 particles in the second, and none dies to make room, so the count
  // stays at the cap.
  s.maxParticles = 10;
  ParticleSystem* capped = Make(s);
  Run(1, 0.125);
  EXPECT_EQ(capped->particleCount(), 10);
}

TEST_F(ParticleSystemTest, ParticlesFlyWithTheirSpeedAndFallWithGravityIndependentlyOfTheFrames) {
  ParticleSystemSettings s = Still();
  s.bursts = {{0, 1}};
  s.startSpeed = {100, 100};
  s.direction = 0;  // to the right
  s.spread = 0;
  s.gravity = {0, -200};
  ParticleSystem* fine = Make(s);
  ParticleSystem* coarse = Make(s);
  // Simulate moves a system by hand, without engine frames. Both cover half a second, one in 30
  // steps and the other in two.
  for (int i = 0; i < 30; ++i) fine->Simulate(1.0f / 60);
  coarse->Simulate(0.25f);
  coarse->Simulate(0.25f);
  for (ParticleSystem* system : {fine, coarse}) {
    ASSERT_EQ(system->particleCount(), 1);
    const engine::Particle& p = system->particles()[0];
    // x is 100 × 0.5 = 50, y is ½ × -200 × 0.25 = -25 and the fall speed is -200 × 0.5 = -100.
    // Adding gravity to the speed first and then moving by it would put the coarse system at
    // -37.5, so each step has to use the exact formula. The tolerance is there because 1/60 has no
    // exact float.
    EXPECT_NEAR(p.position.x, 50, 1e-3);
    EXPECT_NEAR(p.position.y, -25, 1e-3);  // ½ g t²
    EXPECT_NEAR(p.velocity.y, -100, 1e-3);
  }
}

TEST_F(ParticleSystemTest, TheSeedReplaysTheSameParticles) {
  // Starts from the defaults rather than Still(), with real ranges for lifetime, speed and size,
  // so the particles differ by chance and the seed matters.
  ParticleSystemSettings s;
  s.startLifetime = {1, 3};
  s.startSpeed = {50, 150};
  s.startSize = {10, 40};
  s.radius = 30;
  s.emissionRate = 20;
  s.seed = 7;
  // Flattens each particle to four numbers, so that two systems can be compared exactly and in
  // order.
  auto snapshot = [](const ParticleSystem& system) {
    std::vector<float> values;
    for (const engine::Particle& p : system.particles())
      values.insert(values.end(), {p.position.x, p.position.y, p.lifetime, p.startSize});
    return values;
  };
  ParticleSystem* a = Make(s);
  ParticleSystem* b = Make(s);
  s.seed = 8;
  ParticleSystem* other = Make(s);
  Run(1);
  std::vector<float> first = snapshot(*a);
  // More than 40 numbers means more than 10 particles; without this check two empty snapshots
  // would count as equal.
  ASSERT_GT(first.size(), 40u);
  EXPECT_EQ(snapshot(*b), first);
  EXPECT_NE(snapshot(*other), first);

  a->Stop();
  // Stop leaves the living particles in place, so they have to be cleared before the replay can
  // match from the start.
  a->Clear();
  a->Play();
  Run(1);
  EXPECT_EQ(snapshot(*a), first) << "played again, the same particles";
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleSystemSettings s = Still();
  s.startLifetime = {2, 2};
  s.startSize = {40, 40};
  s.startColor = {1, 0.5f, 0, 1};
  s.bursts = {{0, 1}};
  s.sizeOverLifetime = {{0, 1}, {1, 0}};
  s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.5f, {1, 1, 1, 0.5f}}, {1, {1, 1, 1, 0}}};
  ParticleSystem* system = Make(s);
  // 0.5 of a 2 second life is a quarter: the size is 40 × 0.75 = 30, the alpha lies halfway
  // between 1 and 0.5, and the green stays 0.5 × 1. One more second brings it to three quarters,
  // with size 10 and alpha 0.25.
  system->Simulate(0.5f);
  const engine::Particle& quarter = system->particles()[0];
  EXPECT_FLOAT_EQ(system->SizeOf(quarter), 30);
  EXPECT_FLOAT_EQ(system->ColorOf(quarter).a, 0.75f);
  EXPECT_FLOAT_EQ(system->ColorOf(quarter).g, 0.5f);
  system->Simulate(1);
  EXPECT_FLOAT_EQ(system->SizeOf(system->particles()[0]), 10);
  EXPECT_FLOAT_EQ(system->ColorOf(system->particles()[0]).a, 0.25f);
}

TEST_F(ParticleSystemTest, StoppingLetsParticlesFinishAndAHiddenEffectPlaysAfreshWhenShown) {
  ParticleSystemSettings s = Still();
  s.startLifetime = {0.5f, 0.5f};
  s.bursts = {{0, 4}};
  ParticleSystem* system = Make(s);
  Step(0.125);
  // Ends the emission only: the four particles live on, so the system is alive without playing.
  system->Stop();
  EXPECT_FALSE(system->isPlaying());
  EXPECT_TRUE(system->IsAlive());
  Run(1, 0.125);
  EXPECT_EQ(system->particleCount(), 0) << "no new cycle after a stop";

  system->Play();
  Step(0.125);
  EXPECT_EQ(system->particleCount(), 4);
  // Hiding, unlike Stop, removes the particles at once. Showing the object again starts a new
  // cycle, so the burst at time 0 fires once more.
  system->gameObject()->SetActive(false);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
  system->gameObject()->SetActive(true);
  EXPECT_TRUE(system->isPlaying());
  Step(0.125);
  EXPECT_EQ(system->particleCount(), 4);
}

TEST_F(ParticleSystemTest, ACopyOfAnEffectKeepsItsSettingsAndRenderer) {
  engine::ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ParticleSystemSettings s = Still();
  s.bursts = {{0, 2}, {0.25f, 5}};
  s.sizeOverLifetime = {{0, 1}, {1, 0.5f}};
  s.colorOverLifetime = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
  s.startLifetime = {0.5f, 1.5f};
  s.seed = 42;
  ParticleSystem* original = Make(s);
  original->renderer().SetSortingOrder(12);
  original->renderer().SetAtlas("Effect");
  original->renderer().SetSpriteName("coin");

  ParticleSystem* copy = engine::Instantiate(*original->gameObject())->GetComponent<ParticleSystem>();
  ASSERT_NE(copy, nullptr);
  const ParticleSystemSettings& c = copy->settings();
  // The sizes are asserted before the elements are read, since an index into a shorter list would
  // be undefined behaviour.
  ASSERT_EQ(c.bursts.size(), 2u);
  EXPECT_EQ(c.bursts[1].count, 5);
  EXPECT_FLOAT_EQ(c.bursts[1].time, 0.25f);
  ASSERT_EQ(c.colorOverLifetime.size(), 2u);
  EXPECT_EQ(c.colorOverLifetime[1].color, (engine::Color{0, 0, 1, 0}));
  EXPECT_FLOAT_EQ(c.sizeOverLifetime[1].size, 0.5f);
  EXPECT_FLOAT_EQ(c.startLifetime.max, 1.5f);
  EXPECT_EQ(c.seed, 42u);
  EXPECT_EQ(copy->renderer().sortingOrder(), 12);
  EXPECT_EQ(copy->renderer().spriteName(), "coin");
}

// The first OwnMaterial call copies the shared material and puts the copy in its place in the
// renderer, so later calls return the same copy and changes to it don't reach the original. With
// no material set there is nothing to copy, and the result is null.
TEST(ParticleRendererTest, AnOwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
  engine::ParticleRenderer renderer;
  EXPECT_EQ(renderer.OwnMaterial(), nullptr);
  auto shared = std::make_shared<engine::Material>("Particles/Additive");
  shared->SetFloat("_Glow", 1);
  renderer.SetSharedMaterial(shared);
  std::shared_ptr<engine::Material> own = renderer.OwnMaterial();
  own->SetShaderName("Custom/ScrollClipAdditive");
  own->SetFloat("_Glow", 2);
  EXPECT_EQ(renderer.OwnMaterial(), own) << "made once";
  EXPECT_EQ(renderer.sharedMaterial(), own);
  EXPECT_EQ(shared->shaderName(), "Particles/Additive");
  EXPECT_EQ(shared->GetFloat("_Glow"), 1);
}

}  // namespace

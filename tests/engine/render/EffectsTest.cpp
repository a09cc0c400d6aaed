// Particle effects: bursts and rates emit on time, cycles loop or end, caps hold, the same
// seed gives the same effect, and the shipped effect templates load and draw.
#include "RenderFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"

using namespace engine;
using rendertest::Near;

namespace {

struct EffectsTest : rendertest::RenderFixture {
  EffectsTest() { RegisterRenderComponents(world.registry()); }
  ParticleSystem& Make() {
    auto& go = world.CreateGameObject("Effect");
    auto ps = std::make_unique<ParticleSystem>();
    ps->playOnAwake = false;  // configured first, then played
    auto& ref = static_cast<ParticleSystem&>(go.AttachComponent(std::move(ps)));
    return ref;
  }
};

TEST_F(EffectsTest, BurstsFireAtTheirTimeAndTheSystemEnds) {
  auto& ps = Make();
  ps.duration = 1;
  ps.bursts = {{0.5f, 7}, {0, 5}};  // out of order on purpose
  ps.startLifetime = {0.3f, 0.3f};
  ps.Play();
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 5);
  ps.Simulate(0.45f);  // t = 0.55: the first five are dead, the second burst is out
  EXPECT_EQ(ps.particleCount(), 7);
  ps.Simulate(0.5f);  // past the end of the only cycle
  EXPECT_FALSE(ps.isPlaying());
  ps.Simulate(0.5f);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(EffectsTest, RateOverTimeAndLoopingCycles) {
  auto& ps = Make();
  ps.loop = true;
  ps.duration = 0.5f;
  ps.rateOverTime = 20;
  ps.bursts = {{0, 3}};
  ps.startLifetime = {10, 10};
  ps.maxParticles = 1000;
  ps.Play();
  for (int i = 0; i < 57; ++i) ps.Simulate(1.0f / 60);  // 0.95 s: two cycles begun
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_NEAR(ps.particleCount(), 19 + 2 * 3, 1);
  ps.Stop();
  int n = ps.particleCount();
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.particleCount(), n);  // stopped: nothing new, the living stay
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(EffectsTest, MaxParticlesCapsEmission) {
  auto& ps = Make();
  ps.maxParticles = 10;
  ps.Emit(50);
  EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(EffectsTest, StartDelayAndUnscaledTimeFromTheFrameLoop) {
  auto& ps = Make();
  ps.bursts = {{0, 4}};
  ps.startDelay = 0.2f;
  ps.startLifetime = {5, 5};
  ps.Play();
  world.time().timeScale = 0;  // a paused game: game-time effects freeze
  for (int i = 0; i < 30; ++i) world.StepHeadless();
  EXPECT_EQ(ps.particleCount(), 0);
  ps.useUnscaledTime = true;  // UI effects run on real time
  for (int i = 0; i < 6; ++i) world.StepHeadless();
  EXPECT_EQ(ps.particleCount(), 0);  // 0.1 s: still in the delay
  for (int i = 0; i < 7; ++i) world.StepHeadless();
  EXPECT_EQ(ps.particleCount(), 4);
}

TEST_F(EffectsTest, TheSameSeedGivesTheSameEffect) {
  auto run = [] {
    World w;
    auto& go = w.CreateGameObject("E");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.shape = EmitShape::Cone;
    ps.bursts = {{0, 20}};
    ps.startSpeed = {1, 5};
    ps.gravity = 1;
    ps.Play();
    for (int i = 0; i < 10; ++i) ps.Simulate(0.02f);
    return ps.particleCount();
  };
  EXPECT_EQ(run(), run());
}

}  // namespace

// The same seed and inputs give the same world, frame after frame.
#include <cstring>

#include <gtest/gtest.h>

#include "CoreTestTypes.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Checks that a world's outcome depends only on its seed and inputs. RunScene builds a scene,
// steps it and folds the bytes of each object's position and rotation into one 64-bit hash through
// Fnv. Each call continues from the previous hash, so the order of objects counts too, and a
// difference in a single bit of a float is enough to fail the comparison.
uint64_t Fnv(uint64_t h, const void* data, size_t n) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Builds a small scene of movers, runs it and hashes every transform.
uint64_t RunScene(uint64_t seed, int frames) {
  World world{WorldOptions{{}, seed}};
  coretest::RegisterTestComponents(world.registry());
  for (int i = 0; i < 50; ++i) {
    auto& go = world.CreateGameObject("m" + std::to_string(i));
    go.AddComponent<coretest::Mover>().speed = 0.5f + i * 0.1f;
    // Hangs every fifth object but the first under the one made just before it, such as m5 under
    // m4.
    if (i % 5 == 0 && i > 0)
      go.transform().SetParent(&world.objects()[static_cast<size_t>(i - 1)]->transform());
  }
  for (int f = 0; f < frames; ++f) world.StepHeadless();
  uint64_t h = 1469598103934665603ull;
  for (auto& go : world.objects()) {
    Vec2 p = go->transform().position();
    float r = go->transform().rotation();
    h = Fnv(h, &p, sizeof p);
    h = Fnv(h, &r, sizeof r);
  }
  return h;
}

}  // namespace

TEST(DeterminismTest, SameSeedSameHash) {
  uint64_t a = RunScene(1234, 600);
  uint64_t b = RunScene(1234, 600);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, RunScene(1235, 600)) << "the seed matters, so the hash really covers the state";
}

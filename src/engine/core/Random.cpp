#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Unsigned span so that the full int range does not overflow.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(gen_() % span));
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // 24 random bits give every float step in [0, 1] with 1 itself reachable.
  constexpr uint32_t kSteps = 1u << 24;
  float t = static_cast<float>(gen_() % (kSteps + 1)) / static_cast<float>(kSteps);
  return min + (max - min) * t;
}

}  // namespace engine

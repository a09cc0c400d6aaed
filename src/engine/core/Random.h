#pragma once
// Seeded random numbers for game code; the same seed gives the same sequence.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed), seed_(seed) {}
  void Seed(uint64_t seed) {
    gen_.seed(seed);
    seed_ = seed;
  }
  uint64_t seed() const { return seed_; }

  // [min, max): the maximum is excluded. Returns min when the range is empty.
  int Range(int min, int max);
  // [min, max]: both ends included.
  float Range(float min, float max);
  // [0, 1]
  float value() { return Range(0.0f, 1.0f); }
  uint32_t Next() { return static_cast<uint32_t>(gen_()); }

 private:
  std::mt19937_64 gen_;
  uint64_t seed_;
};

}  // namespace engine

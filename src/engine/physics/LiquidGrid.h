#pragma once
// The fast path for liquid particles: a uniform grid of our own that finds which particle
// circles overlap, every step, so Box2D never keeps sensor contacts between particles. A
// pair counts when at least one of the two is a trigger, they are on different bodies and
// their layers collide. Pairs come out sorted by slot, compared with the previous step's to
// tell enters, stays and exits.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsSettings.h"

class b2Fixture;

namespace engine {

class Collider2D;

// Two particle colliders overlapping (a in the lower slot).
struct LiquidPair {
  uint64_t key = 0;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  uint32_t genA = 0, genB = 0;
};
// An exit whose collider left the simulation since the last step.
struct LiquidDepartedExit {
  Ref<Collider2D> a, b;
};
// What changed in one step, in slot order.
struct LiquidGridChanges {
  std::vector<LiquidPair> entered, stayed, exited;
  std::vector<LiquidDepartedExit> departed;
  void Clear() {
    entered.clear();
    stayed.clear();
    exited.clear();
    departed.clear();
  }
};

class LiquidGrid {
 public:
  using Pair = LiquidPair;
  using DepartedExit = LiquidDepartedExit;
  using Changes = LiquidGridChanges;

  void Add(Collider2D& c, b2Fixture* fixture, uint32_t slot, uint32_t generation);
  void Remove(Collider2D& c, uint32_t slot, uint32_t generation);
  size_t size() const { return particles_.size(); }
  size_t pairCount() const { return pairs_.size(); }

  // Finds this step's pairs and what changed since the last step. `isLive` tells whether a
  // slot still holds the collider of that generation.
  void Step(const CollisionMatrix& matrix,
            const std::function<bool(uint32_t slot, uint32_t gen)>& isLive, Changes& out);

  // True while the two colliders overlap as particles (as of the last step).
  bool Touching(uint32_t slotA, uint32_t slotB) const;

 private:
  struct Particle {
    Collider2D* collider;
    b2Fixture* fixture;
    uint32_t slot;
    uint32_t generation;
  };
  std::vector<Particle> particles_;  // sorted by slot
  std::vector<Pair> pairs_, next_;   // last step's pairs and the ones being found
  std::unordered_map<uint64_t, Ref<Collider2D>> departed_;  // (slot, generation) -> collider
  // Scratch buffers kept between steps.
  std::vector<Vec2> pos_;
  std::vector<float> radius_;
  std::vector<int> cellX_, cellY_, layer_;
  std::vector<const void*> body_;
  std::vector<uint8_t> trigger_;
  std::vector<uint32_t> bucketStart_, entries_, hash_;
  std::vector<uint32_t> neighbours_;
};

}  // namespace engine

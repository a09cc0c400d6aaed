#pragma once
// The fast path for liquid particles: a uniform grid of our own that finds, every step,
// which particle circles overlap, so Box2D never keeps sensor contacts for particles.
//
// A particle's trigger circle lives only here (it has no Box2D fixture); a particle's solid
// circle is a Box2D fixture and is also listed here. Each step the grid pairs
//  - two particles on different bodies when at least one of them is a trigger, and
//  - a particle trigger with any other collider's fixture (walls, heroes, hazards),
// when their layers collide. Pairs come out sorted by slot and are compared with the last
// step's to tell enters, stays and exits.

#include <box2d/b2_math.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsSettings.h"

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;

// Two colliders overlapping (a in the lower slot).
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

// A fixture of a collider that is not a particle, tested against particle triggers.
struct LiquidGridObstacle {
  Collider2D* collider;
  b2Fixture* fixture;
  uint32_t slot, generation;
  int layer;
};

class LiquidGrid {
 public:
  using Pair = LiquidPair;
  using DepartedExit = LiquidDepartedExit;
  using Changes = LiquidGridChanges;

  using Obstacle = LiquidGridObstacle;

  // A particle circle: `local` is its centre in the body's frame.
  void Add(Collider2D& c, b2Body* body, b2Vec2 local, float radius, uint32_t slot,
           uint32_t generation);
  void Remove(Collider2D& c, uint32_t slot, uint32_t generation);
  // Another collider left: its pairs with particle triggers end at the next step.
  void NoteDeparted(Collider2D& c, uint32_t slot, uint32_t generation);
  size_t size() const { return particles_.size(); }
  size_t pairCount() const { return pairs_.size(); }
  // Union of the layers of the trigger particles (lets queries skip the grid).
  LayerMask triggerLayers() const { return triggerMask_; }

  // Finds this step's pairs and what changed since the last step. `isLive` tells whether a
  // slot still holds the collider of that generation.
  void Step(const CollisionMatrix& matrix, const std::vector<Obstacle>& obstacles,
            const std::function<bool(uint32_t slot, uint32_t gen)>& isLive, Changes& out);

  // True while the two colliders overlap through the grid (as of the last step).
  bool Touching(uint32_t slotA, uint32_t slotB) const;

  // A trigger particle's circle now (for queries, bounds and debug drawing).
  struct Circle {
    Collider2D* collider;
    Vec2 center;
    float radius;
  };
  bool CircleOf(const Collider2D& c, Circle& out) const;
  // Every trigger particle, now.
  void ForEachTrigger(const std::function<void(const Circle&)>& fn) const;

 private:
  struct Particle {
    Collider2D* collider;
    b2Body* body;
    b2Vec2 local;
    float radius;
    uint32_t slot;
    uint32_t generation;
  };
  Vec2 WorldCenter(const Particle& p) const;
  template <class Fn>
  void ForCellsIn(Vec2 lo, Vec2 hi, Fn&& fn) const;

  std::vector<Particle> particles_;  // sorted by slot
  std::vector<Pair> pairs_, next_, mixed_;  // last step's pairs, this step's, obstacle pairs
  std::unordered_map<uint64_t, Ref<Collider2D>> departed_;  // (slot, generation) -> collider
  // Scratch buffers kept between steps.
  std::vector<Vec2> pos_;
  std::vector<float> radius_;
  std::vector<int> cellX_, cellY_, layer_;
  std::vector<const void*> body_;
  std::vector<uint8_t> trigger_;
  std::vector<uint32_t> bucketStart_, entries_, hash_, cursor_, found_;
  // Candidate pairs (particle indices) and the state they were found in.
  std::vector<std::pair<uint32_t, uint32_t>> candidates_;
  std::vector<Vec2> builtPos_;
  std::vector<uint8_t> builtTrigger_;
  float builtMaxR_ = 0;
  bool candidatesDirty_ = true;
  float cell_ = 1, invCell_ = 1;
  uint32_t mask_ = 0;
  LayerMask triggerMask_ = 0;
};

}  // namespace engine

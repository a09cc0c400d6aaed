#pragma once
// The fast path for liquid particles: a uniform grid of our own that finds, every step,
// which particle circles overlap, so Box2D never keeps sensor contacts for particles.
//
// A particle's trigger circle lives only here (it has no Box2D fixture); a particle's solid
// circle is a Box2D fixture and is also listed here. Each step the grid pairs
//  - two particles on different bodies when at least one of them is a trigger, and
//  - a particle trigger with any other collider's fixture (walls, heroes, hazards),
// when their layers collide. Each step's pairs are compared with the last step's to tell
// enters, stays and exits: a candidate pair remembers whether it touched, so a resting pool
// costs one pass over its candidates.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <box2d/b2_math.h>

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
// What changed in one step. Stays come sorted by key, pairs of two particles apart from
// pairs of a particle with another collider; enters and exits in no set order.
struct LiquidGridChanges {
  std::vector<LiquidPair> entered, exited;
  std::vector<LiquidPair> stayed, stayedWithOthers;
  std::vector<LiquidDepartedExit> departed;
  void Clear() {
    entered.clear();
    exited.clear();
    stayed.clear();
    stayedWithOthers.clear();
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
  // A particle's object moved to another layer.
  void SetLayer(uint32_t slot, int layer);
  // Another collider left: its pairs with particle triggers end at the next step.
  void NoteDeparted(Collider2D& c, uint32_t slot, uint32_t generation);
  size_t size() const { return particles_.size(); }
  size_t pairCount() const { return touching_; }
  // Union of the layers of the trigger particles (lets queries skip the grid).
  LayerMask triggerLayers() const { return triggerMask_; }

  // Finds this step's pairs and what changed since the last step. `fixtureEpoch` changes
  // whenever a fixture of the world is built or destroyed; `isLive` tells whether a slot
  // still holds the collider of that generation.
  void Step(const CollisionMatrix& matrix, const std::vector<Obstacle>& obstacles,
            uint64_t fixtureEpoch, const std::function<bool(uint32_t slot, uint32_t gen)>& isLive,
            Changes& out);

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
    int layer;     // as of Add or SetLayer
    bool trigger;  // fixed while in the grid: a flip re-adds the particle
  };
  // Two particles (indices into particles_ as of the last rebuild) near enough to touch.
  struct Candidate {
    uint32_t i, j;
    uint8_t touching;  // at the last step
  };
  // A trigger particle near a child shape of an obstacle (indices as of the last build).
  struct NearObstacle {
    uint32_t obstacle;
    int32_t child;
    uint32_t particle;
  };
  struct BuiltObstacle {
    const b2Fixture* fixture;
    b2Transform xf;
  };
  Vec2 WorldCenter(const Particle& p) const;
  // Bins every particle afresh and finds all candidates.
  void RebuildAll(float maxR, float skin);
  // New references and candidates for the particles in moved_; touching pairs they leave
  // behind end in `out`.
  void Rebin(float skin, Changes& out);
  Pair PairOf(const Candidate& c) const;
  // Whether particles i and j, by their reference positions, may touch before either is re-placed.
  bool MayMeet(uint32_t i, uint32_t j, float skin) const;
  // After a rebuild over the same particles: each new candidate takes the old one's touching
  // flag; old touching pairs no longer candidates end in `out`.
  void HandOnTouching(const std::vector<Candidate>& old, Changes& out);
  // Keeps the touching candidates as pairs before the indices they use go stale.
  void SnapshotTouching();
  // Lists the trigger particles near obstacle k (index k of this step's obstacles).
  void FindNear(uint32_t k, const Obstacle& o, bool anyTrigger, Vec2 lo, Vec2 hi, float skin);
  // Sorts a pair touching this step against the last step's sorted list, from index k on:
  // exits for the pairs before it, then a stay when it was there already, else an enter.
  void Match(const Pair& p, const std::vector<Pair>& previous, size_t& k,
             const std::function<bool(uint32_t, uint32_t)>& isLive, Changes& out,
             std::vector<Pair>& stays);
  // Reports the end of a pair, through `departed` when a side has left the simulation.
  void ExitOf(const Pair& p, const std::function<bool(uint32_t, uint32_t)>& isLive, Changes& out);
  template <class Fn>
  void ForCellsIn(Vec2 lo, Vec2 hi, Fn&& fn) const;

  std::vector<Particle> particles_;  // sorted by slot
  std::vector<Pair> previous_;       // touching particle pairs saved by SnapshotTouching
  bool snapshotValid_ = false;
  std::vector<Pair> mixedPrevious_, mixedNow_;  // pairs with other colliders, sorted by key
  size_t touching_ = 0;
  std::vector<NearObstacle> nearObstacles_;
  std::vector<BuiltObstacle> builtObstacles_;
  std::vector<uint8_t> obstacleMoved_;
  uint64_t builtFixtureEpoch_ = ~uint64_t{0};
  std::unordered_map<uint64_t, Ref<Collider2D>> departed_;  // (slot, generation) -> collider
  // Scratch buffers kept between steps.
  std::vector<Vec2> pos_;
  std::vector<float> radius_;
  std::vector<int> cellX_, cellY_, layer_;
  std::vector<const void*> body_;
  std::vector<uint8_t> trigger_;
  std::vector<uint32_t> bucketStart_, entries_, hash_, cursor_, found_;
  // Candidate pairs (particle indices) and the state they were found in.
  std::vector<Candidate> candidates_, fresh_, merged_;
  // Particles re-placed since the last full rebuild (not in the buckets), and this step's.
  std::vector<uint8_t> rebinned_, movedFlag_;
  std::vector<uint32_t> rebinnedList_, moved_;
  std::vector<Vec2> builtPos_;  // reference positions the candidates were found from
  std::vector<Vec2> binPos_;    // positions in bucket order, beside entries_
  float builtMaxR_ = 0;
  bool candidatesDirty_ = true;
  float cell_ = 1, invCell_ = 1;
  uint32_t mask_ = 0;
  LayerMask triggerMask_ = 0;
};

}  // namespace engine

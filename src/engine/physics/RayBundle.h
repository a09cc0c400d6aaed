#pragma once
// Rays cast together every frame from one place (the air of a fan: parallel rays across its
// face), answered from their last cast while nothing they could meet has changed.
//
// A ray's answer (the first collider along it) can only change when the ray itself changes
// (origin, direction, length, mask), when colliders are built, removed or refiltered, or when
// a body moves through the stretch the ray travelled to its last hit (to its full length when
// it hit nothing). The physics world keeps the boxes its bodies swept (PhysicsWorld::
// MotionSince): a ray that none of them touches keeps its answer. A ray that one crosses is
// tested against the moved bodies only, since nothing else along it changed; only when its
// own hit moved further off or away is it cast through the whole physics tree again. The
// answers are the ones casting every frame gives (the same collider and point; an exact tie
// between two colliders may go the other way), and RayBundleTest checks them frame by frame
// against plain casts. In a room of still walls with one balloon drifting through, most
// rays of most fans are not cast at all.

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class RayBundle {
 public:
  // Answers one ray per origin, all along `direction` for `distance` on `mask` (what
  // PhysicsWorld::Raycast answers for each).
  void Cast(const PhysicsWorld& physics, const std::vector<Vec2>& origins, Vec2 direction,
            float distance, LayerMask mask);
  const std::vector<RaycastHit2D>& hits() const { return hits_; }
  // How many rays the last Cast answered anew (the others kept their answers), and how many
  // of those walked the physics tree (the rest were tested against moved bodies only).
  int recast() const { return recast_; }
  int walked() const { return walked_; }

 private:
  // Where a ray's answer could be changed: from its origin to its hit, or its whole length.
  struct Box {
    Vec2 lo, hi;
  };
  Box SegmentBox(Vec2 origin, const RaycastHit2D& hit) const;

  const PhysicsWorld* physics_ = nullptr;
  Vec2 direction_{};
  float distance_ = 0;
  LayerMask mask_ = 0;
  PhysicsWorld::Stamp stamp_;
  std::vector<Vec2> origins_;
  std::vector<RaycastHit2D> hits_;
  std::vector<Box> boxes_;                     // per ray, from its last cast
  std::vector<PhysicsWorld::MovedBox> moved_;  // scratch, kept for capacity
  std::vector<const b2Body*> crossing_;        // scratch
  int recast_ = 0;
  int walked_ = 0;
};

}  // namespace engine

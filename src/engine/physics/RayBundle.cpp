#include "engine/physics/RayBundle.h"

#include <algorithm>

namespace engine {

namespace {
// As far as the physics world casts an "unlimited" ray.
constexpr float kLongest = 1e5f;

}  // namespace

RayBundle::Box RayBundle::SegmentBox(Vec2 from, const RaycastHit2D& hit) const {
  Vec2 to = hit ? hit.point
                : from + direction_.Normalized() * std::min(std::max(distance_, 0.0f), kLongest);
  return {{std::min(from.x, to.x), std::min(from.y, to.y)},
          {std::max(from.x, to.x), std::max(from.y, to.y)}};
}

void RayBundle::Cast(const PhysicsWorld& physics, const std::vector<Vec2>& origins, Vec2 direction,
                     float distance, LayerMask mask) {
  recast_ = 0;
  walked_ = 0;
  bool sameRays = &physics == physics_ && direction.x == direction_.x &&
                  direction.y == direction_.y && distance == distance_ && mask == mask_ &&
                  origins.size() == origins_.size();
  // The boxes bodies swept since the last cast, where they touch any of the rays.
  bool known = false;
  if (sameRays && !boxes_.empty()) {
    Box all = boxes_[0];
    for (const Box& b : boxes_) {
      all.lo = {std::min(all.lo.x, b.lo.x), std::min(all.lo.y, b.lo.y)};
      all.hi = {std::max(all.hi.x, b.hi.x), std::max(all.hi.y, b.hi.y)};
    }
    known = physics.MotionSince(stamp_, all.lo, all.hi, mask, moved_);
  }
  physics_ = &physics;
  direction_ = direction;
  distance_ = distance;
  mask_ = mask;
  hits_.resize(origins.size());
  origins_.resize(origins.size());
  boxes_.resize(origins.size());
  for (size_t i = 0; i < origins.size(); ++i) {
    bool sameOrigin = known && origins[i].x == origins_[i].x && origins[i].y == origins_[i].y;
    if (sameOrigin) {
      // The bodies that moved across this ray's stretch; none: the answer holds.
      const Box& b = boxes_[i];
      crossing_.clear();
      for (const auto& m : moved_)
        if (m.lo.x <= b.hi.x && b.lo.x <= m.hi.x && m.lo.y <= b.hi.y && b.lo.y <= m.hi.y)
          crossing_.push_back(m.body);
      if (crossing_.empty()) continue;
      // Everything else along the ray stood still, and none of it was nearer than the last
      // hit. So a moved body met no further than that is the answer; meeting none, the last
      // hit holds if its own body did not move. Only a ray whose hit moved away (or that
      // starts inside a collider, where ties go by slot) walks the physics tree again.
      const RaycastHit2D& last = hits_[i];
      if (last && last.distance > 0) {
        RaycastHit2D moved = physics.RaycastAmong(origins[i], direction, distance, mask, crossing_);
        if (moved && moved.distance <= last.distance) {
          hits_[i] = moved;
          boxes_[i] = SegmentBox(origins[i], moved);
          ++recast_;
          continue;
        }
        const b2Body* lastBody = physics.BodyKeyOf(*last.collider);
        if (std::find(crossing_.begin(), crossing_.end(), lastBody) == crossing_.end()) continue;
      }
    }
    origins_[i] = origins[i];
    hits_[i] = physics.Raycast(origins[i], direction, distance, mask);
    boxes_[i] = SegmentBox(origins[i], hits_[i]);
    ++recast_;
    ++walked_;
  }
  stamp_ = physics.Now();
}

}  // namespace engine

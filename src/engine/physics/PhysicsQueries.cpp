// Ray, shape-cast and overlap queries of the physics world.
#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/StableSort.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LiquidGrid.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Far enough for "unlimited" rays in a level, short enough to keep Box2D's maths finite.
constexpr float kMaxCastLength = 1e5f;

// Gathers the fixtures whose broad-phase boxes meet the queried box. That is only a candidate
// list, so callers still run an exact test. Construction empties the vector passed in, which lets
// one scratch buffer serve query after query.
struct Collect : b2QueryCallback {
  explicit Collect(std::vector<b2Fixture*>& into) : found(into) { found.clear(); }
  std::vector<b2Fixture*>& found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    // True tells Box2D to go on; false would end the query at the first candidate.
    return true;
  }
};

// Keeps the nearest hit per collider, then orders them nearest first (ties by slot).
void AddHit(std::vector<RaycastHit2D>& hits, const RaycastHit2D& h) {
  for (auto& existing : hits)
    if (existing.collider == h.collider) {
      // Strictly nearer only: on a tie the hit added first stays. A collider already hit at
      // distance 0 therefore keeps that hit whatever the ray reports later.
      if (h.distance < existing.distance) existing = h;
      return;
    }
  hits.push_back(h);
}

// A ray starting inside a collider hits it where it starts.
RaycastHit2D OriginHit(Collider2D* c, Vec2 origin, Vec2 dir) {
  // Fraction and distance keep their defaults. The normal faces back along the ray, since there is
  // no surface crossing to take one from.
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  h.point = origin;
  h.centroid = origin;
  h.normal = -dir;
  return h;
}

// What a ray cast from input.p1 to input.p2 (`len` long) tells about the collider it met.
RaycastHit2D RayHit(Collider2D* c, const b2RayCastInput& input, const b2RayCastOutput& out,
                    float len) {
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  // The fraction is measured over the whole of p1 to p2, even when the walk has clipped
  // maxFraction. From (0,0) to (10,0), a fraction of 0.25 gives point (2.5,0) and distance 2.5.
  h.point = V2((1.0f - out.fraction) * input.p1 + out.fraction * input.p2);
  h.centroid = h.point;
  h.normal = V2(out.normal);
  h.fraction = out.fraction;
  h.distance = out.fraction * len;
  return h;
}

// The sort is stable, so hits at equal distance keep the order they were added in. That is how
// origin hits, added in slot order, come out in slot order.
void SortHits(std::vector<RaycastHit2D>& hits) {
  StableSortSmall(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
}

}  // namespace

GameObject* RaycastHit2D::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}

// The filter shared by the queries here: a collider must exist, belong to this world, lie on a
// layer in the mask and, if it is a trigger, be allowed by the settings. Masking with 31 keeps the
// shift within 32 bits: layer 3 tests bit 3.
bool PhysicsWorld::PassesQuery(const Collider2D* c, LayerMask mask) const {
  return c && c->physics_ == this && ((mask >> (c->layer_ & 31)) & 1u) &&
         (settings_.queriesHitTriggers || !c->isTrigger);
}

// Fills `hits` nearest first, with at most one entry if firstOnly is set. Although const, it works
// in the world's scratch buffers, so `hits` must not be rayHitScratch_, and two queries must not
// run on one world at the same time.
void PhysicsWorld::RayQuery(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                            bool firstOnly, std::vector<RaycastHit2D>& hits) const {
  hits.clear();
  Vec2 dir = direction.Normalized();
  // NaN and negative lengths become 0, and infinity becomes kMaxCastLength, so the end point
  // handed to Box2D stays finite for a finite origin.
  float len = std::min(std::isnan(distance) ? 0.0f : std::max(distance, 0.0f), kMaxCastLength);
  // Box2D's tree walk needs a ray with some length, so a ray without direction or length is
  // answered as a point query instead.
  bool pointOnly = dir.SqrLength() == 0 || len == 0;
  auto hitAtOrigin = [&](Collider2D* c) { AddHit(hits, OriginHit(c, origin, dir)); };
  if (pointOnly) {
    // With this setting off, a ray of no length reports nothing, even inside a collider.
    if (settings_.queriesStartInColliders) {
      OverlapPointInto(origin, mask, rayOriginScratch_);
      for (Collider2D* c : rayOriginScratch_) hitAtOrigin(c);
    }
    SortHits(hits);
    if (firstOnly && hits.size() > 1) hits.resize(1);
    return;
  }

  // One walk of Box2D's tree answers both questions a ray asks: which colliders hold its origin
  // (they are hit at distance 0) and what the ray meets. Every fixture holding the origin has a
  // box holding it, so the walk visits it however short the ray has been clipped, as long as
  // the clip never reaches 0 (which would stop the walk). Colliders outside the mask are passed
  // over before any shape test. The result is the one a point query followed by Box2D's own
  // ray cast gives: origin colliders first in slot order, then the ray's hits in the order the
  // tree reports them.
  std::vector<Collider2D*>& atOrigin = rayOriginScratch_;
  atOrigin.clear();
  std::vector<RaycastHit2D>& met = rayHitScratch_;
  met.clear();
  const b2BroadPhase& tree = b2_->GetContactManager().m_broadPhase;
  struct Walk {
    const PhysicsWorld* w;
    const b2BroadPhase* tree;
    LayerMask mask;
    bool first, testOrigin;
    float len;
    b2Vec2 origin;
    std::vector<Collider2D*>* atOrigin;
    std::vector<RaycastHit2D>* met;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(tree->GetUserData(proxyId));
      b2Fixture* f = proxy->fixture;
      Collider2D* c = ColliderOf(f);
      if (!w->PassesQuery(c, mask)) return input.maxFraction;  // look through it
      // A collider may own several fixtures, so it is listed once. The search comes before the
      // point test, which is then skipped for colliders already known to hold the origin.
      if (testOrigin && std::find(atOrigin->begin(), atOrigin->end(), c) == atOrigin->end() &&
          f->TestPoint(origin))
        atOrigin->push_back(c);
      b2RayCastOutput out;
      // Returning the current maxFraction leaves the ray as long as it was; returning 0 would end
      // the walk.
      if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
      float fraction = out.fraction;
      AddHit(*met, RayHit(c, input, out, len));
      // When all hits are wanted the ray stays at full length, so fixtures behind this one are
      // visited too.
      if (!first) return 1.0f;
      // Clipped to the nearest hit, but never to 0: the walk must still reach every
      // collider holding the origin.
      return std::max(fraction, std::numeric_limits<float>::min());
    }
  } walk{this, &tree,      mask,      firstOnly, settings_.queriesStartInColliders,
         len,  B2(origin), &atOrigin, &met};
  b2RayCastInput input;
  input.p1 = B2(origin);
  input.p2 = B2(origin + dir * len);
  input.maxFraction = 1.0f;
  tree.RayCast(&walk, input);
  // Lets both grid passes below be skipped when triggers are ignored or the mask shares no layer
  // with the grid's triggers.
  bool gridTriggers = settings_.queriesHitTriggers && (mask & grid_->triggerLayers());
  if (settings_.queriesStartInColliders && gridTriggers)
    grid_->ForEachTrigger([&](const LiquidGrid::Circle& circle) {
      // Squared lengths avoid a root, and the rim counts as inside. An origin offset by (1,1) from
      // a circle of radius 2 gives 2 <= 4, so it is held.
      if (PassesQuery(circle.collider, mask) &&
          (origin - circle.center).SqrLength() <= circle.radius * circle.radius)
        atOrigin.push_back(circle.collider);
    });
  // The tree reports in its own order, with grid circles appended after. Sorting by slot makes the
  // result independent of both, and decides which collider firstOnly keeps.
  std::sort(atOrigin.begin(), atOrigin.end(),
            [](Collider2D* a, Collider2D* b) { return a->slot_ < b->slot_; });
  for (Collider2D* c : atOrigin) hitAtOrigin(c);
  // Nothing can be nearer than a collider holding the origin, so the ray's own hits need not be
  // looked at.
  if (firstOnly && !hits.empty()) {
    hits.resize(1);
    return;
  }
  // AddHit drops the ray hits of colliders already entered at the origin, because their distance
  // is never below 0.
  for (const RaycastHit2D& h : met) AddHit(hits, h);
  if (gridTriggers)
    grid_->ForEachTrigger([&](const LiquidGrid::Circle& circle) {
      if (!PassesQuery(circle.collider, mask)) return;
      // Where the ray first meets the circle, if it does within its length.
      Vec2 m = origin - circle.center;
      // With dir of unit length, the crossing solves t*t + 2*b*t + c = 0. Origin (0,0), direction
      // (1,0), center (5,0) and radius 1 give m = (-5,0), b = -5, c = 24 and disc = 1, so t = 4:
      // hit at (4,0) with normal (-1,0).
      float b = Vec2::Dot(m, dir);
      float c = m.SqrLength() - circle.radius * circle.radius;
      if (c <= 0) return;  // starts inside: the origin test above covers it
      float disc = b * b - c;
      // From outside the circle, a positive b means the ray points away from it, and a negative
      // disc means its line passes by. The second test also keeps the root below real.
      if (b > 0 || disc < 0) return;
      // The smaller root is the entry point; the larger one would be where the ray leaves the
      // circle.
      float t = -b - std::sqrt(disc);
      if (t < 0 || t > len) return;
      RaycastHit2D h;
      h.collider = circle.collider;
      h.rigidbody = circle.collider->attachedRigidbody();
      h.point = origin + dir * t;
      h.centroid = h.point;
      h.normal = (h.point - circle.center).Normalized();
      h.distance = t;
      h.fraction = len > 0 ? t / len : 0;
      AddHit(hits, h);
    });
  // Box2D's hits and the grid's were added one group after the other, so only after this sort is
  // the front the nearest of both.
  SortHits(hits);
  if (firstOnly && hits.size() > 1) hits.resize(1);
}

// Nearest hit among the fixtures of the given bodies, which must not be null. Unlike RayQuery it
// does not look at the grid's trigger circles, and a ray without length or direction returns an
// empty hit even inside a collider.
RaycastHit2D PhysicsWorld::RaycastAmong(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                        const std::vector<const b2Body*>& bodies) const {
  Vec2 dir = direction.Normalized();
  float len = std::min(std::isnan(distance) ? 0.0f : std::max(distance, 0.0f), kMaxCastLength);
  if (dir.SqrLength() == 0 || len == 0) return {};
  // The same tests as the tree walk of RayQuery, on these bodies' fixtures only.
  b2RayCastInput input;
  input.p1 = B2(origin);
  input.p2 = B2(origin + dir * len);
  input.maxFraction = 1.0f;
  std::vector<Collider2D*>& atOrigin = rayOriginScratch_;
  atOrigin.clear();
  std::vector<RaycastHit2D>& met = rayHitScratch_;
  met.clear();
  for (size_t k = 0; k < bodies.size(); ++k) {
    const b2Body* body = bodies[k];
    // Looks for the same body earlier in the list: in {A, B, A} the third entry is skipped. The
    // cost grows with the square of the list's length.
    if (std::find(bodies.begin(), bodies.begin() + long(k), body) != bodies.begin() + long(k))
      continue;  // listed twice
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = ColliderOf(const_cast<b2Fixture*>(f));
      if (!PassesQuery(c, mask)) continue;
      if (settings_.queriesStartInColliders &&
          std::find(atOrigin.begin(), atOrigin.end(), c) == atOrigin.end() &&
          f->TestPoint(input.p1))
        atOrigin.push_back(c);
      // A shape such as a chain has one child per segment, and each is cast on its own. AddHit
      // keeps the nearest per collider.
      for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        b2RayCastOutput out;
        if (f->RayCast(&out, input, child)) AddHit(met, RayHit(c, input, out, len));
      }
    }
  }
  // Same precedence as RayQuery: a collider holding the origin beats any ray hit, and the lowest
  // slot wins among several.
  if (!atOrigin.empty()) {
    Collider2D* c =
        *std::min_element(atOrigin.begin(), atOrigin.end(),
                          [](Collider2D* a, Collider2D* b) { return a->slot_ < b->slot_; });
    return OriginHit(c, origin, dir);
  }
  if (met.empty()) return {};
  // On equal distances min_element returns the first, which follows the order of the bodies and
  // their fixtures.
  return *std::min_element(
      met.begin(), met.end(),
      [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
}

// Runs in hitScratch_ to avoid an allocation per call and returns a copy, so the result outlives
// the next query. A miss gives a default RaycastHit2D.
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                   LayerMask mask) const {
  RayQuery(origin, direction, distance, mask, true, hitScratch_);
  return hitScratch_.empty() ? RaycastHit2D{} : hitScratch_.front();
}

// Uses a vector of its own, since the caller keeps the whole list.
std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   LayerMask mask) const {
  std::vector<RaycastHit2D> hits;
  RayQuery(origin, direction, distance, mask, false, hits);
  return hits;
}

// The direction need not be normalized, as RayQuery does that. From (1,1) to (4,5) the direction
// is (3,4) and the length 5. Equal end points turn into a point query.
RaycastHit2D PhysicsWorld::Linecast(Vec2 start, Vec2 end, LayerMask mask) const {
  return Raycast(start, end - start, Vec2::Distance(start, end), mask);
}

// Slides a shape along a straight line without turning it. One box query around the whole path
// finds candidates, then each child shape is tested exactly. Only child 0 of the moving shape is
// used, which is enough for the circles and boxes passed in here.
void PhysicsWorld::CastShape(const b2Shape& shape, Vec2 origin, float angleRad, Vec2 direction,
                             float distance, LayerMask mask,
                             std::vector<RaycastHit2D>& hits) const {
  hits.clear();
  Vec2 dir = direction.Normalized();
  float len = std::min(std::isnan(distance) ? 0.0f : std::max(distance, 0.0f), kMaxCastLength);
  if (dir.SqrLength() == 0) len = 0;
  b2Transform start(B2(origin), b2Rot(angleRad));
  b2Transform end(B2(origin + dir * len), b2Rot(angleRad));
  b2AABB a, b;
  shape.ComputeAABB(&a, start, 0);
  shape.ComputeAABB(&b, end, 0);
  // The joint box covers the whole path. A circle of radius 1 moved from x = 0 to x = 10 gives a
  // box from -1 to 11. On a slanted path it also takes in corners the shape never crosses, which
  // the exact cast rejects.
  a.Combine(b);
  auto castAgainst = [&](Collider2D* c, const b2Shape* target, int32 child, const b2Transform& xf) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    // Overlap at the start is settled before the cast: it is either a hit at the origin or, with
    // the setting off, no hit for this child.
    if (b2TestOverlap(&shape, 0, target, child, start, xf)) {
      if (!settings_.queriesStartInColliders) return;
      h.point = origin;
      h.centroid = origin;
      h.normal = -dir;
      AddHit(hits, h);
      return;
    }
    // Without any movement, only the overlap test above can give a hit.
    if (len == 0) return;
    b2ShapeCastInput in;
    // The target is proxy A and stays still; the cast shape is proxy B and carries the
    // translation. Lambda is therefore the share of the path covered: 0.5 on a length of 8 gives
    // distance 4.
    in.proxyA.Set(target, child);
    in.proxyB.Set(&shape, 0);
    in.transformA = xf;
    in.transformB = start;
    in.translationB = B2(dir * len);
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in) || out.lambda > 1) return;
    h.point = V2(out.point);
    h.normal = V2(out.normal);
    h.fraction = out.lambda;
    h.distance = out.lambda * len;
    // The centroid is where the shape's origin stands at the moment of contact, while the point
    // lies where the two shapes meet.
    h.centroid = origin + dir * h.distance;
    AddHit(hits, h);
  };
  Collect collect(foundScratch_);
  b2_->QueryAABB(&collect, a);
  for (b2Fixture* f : collect.found) {
    Collider2D* c = ColliderOf(f);
    if (!PassesQuery(c, mask)) continue;
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
      castAgainst(c, f->GetShape(), i, f->GetBody()->GetTransform());
  }
  if (settings_.queriesHitTriggers && (mask & grid_->triggerLayers()))
    grid_->ForEachTrigger([&](const LiquidGrid::Circle& circle) {
      if (!PassesQuery(circle.collider, mask)) return;
      // A temporary circle placed by its transform lets grid triggers go through the same test as
      // fixtures.
      b2CircleShape s;
      s.m_radius = circle.radius;
      castAgainst(circle.collider, &s, 0, b2Transform(B2(circle.center), b2Rot(0)));
    });
  SortHits(hits);
}

// Written as !(radius > 0) so that NaN also takes the ray path, along with zero and negative
// radii. Both paths leave hitScratch_ sorted, so its front is the nearest hit.
RaycastHit2D PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      LayerMask mask) const {
  if (!(radius > 0)) {
    RayQuery(origin, direction, distance, mask, false, hitScratch_);
  } else {
    b2CircleShape circle;
    circle.m_radius = radius;
    CastShape(circle, origin, 0, direction, distance, mask, hitScratch_);
  }
  return hitScratch_.empty() ? RaycastHit2D{} : hitScratch_.front();
}

std::vector<RaycastHit2D> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                      float distance, LayerMask mask) const {
  if (!(radius > 0)) return RaycastAll(origin, direction, distance, mask);
  b2CircleShape circle;
  circle.m_radius = radius;
  std::vector<RaycastHit2D> hits;
  CastShape(circle, origin, 0, direction, distance, mask, hits);
  return hits;
}

// The size is the full width and height, and the angle is in degrees. SetAsBox takes half extents,
// so a size of (4,2) becomes 2 and 1.
RaycastHit2D PhysicsWorld::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                   float distance, LayerMask mask) const {
  if (!(size.x > 0) || !(size.y > 0)) {
    RayQuery(origin, direction, distance, mask, false, hitScratch_);
  } else {
    b2PolygonShape box;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    CastShape(box, origin, angle * kDeg2Rad, direction, distance, mask, hitScratch_);
  }
  return hitScratch_.empty() ? RaycastHit2D{} : hitScratch_.front();
}

// If either side is not positive, the box has no area to build a polygon from, and the cast
// becomes a plain ray that ignores the angle.
std::vector<RaycastHit2D> PhysicsWorld::BoxCastAll(Vec2 origin, Vec2 size, float angle,
                                                   Vec2 direction, float distance,
                                                   LayerMask mask) const {
  if (!(size.x > 0) || !(size.y > 0)) return RaycastAll(origin, direction, distance, mask);
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
  std::vector<RaycastHit2D> hits;
  CastShape(box, origin, angle * kDeg2Rad, direction, distance, mask, hits);
  return hits;
}

// Fills `out` with the colliders touching the shape, lowest slot first. `out` is cleared at the
// start, so nothing from an earlier query carries over.
void PhysicsWorld::OverlapShape(const b2Shape& shape, Vec2 center, float angleRad, LayerMask mask,
                                std::vector<Collider2D*>& out) const {
  out.clear();
  b2Transform xf(B2(center), b2Rot(angleRad));
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  Collect collect(foundScratch_);
  b2_->QueryAABB(&collect, box);
  for (b2Fixture* f : collect.found) {
    Collider2D* c = ColliderOf(f);
    if (!PassesQuery(c, mask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
      if (b2TestOverlap(&shape, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform())) {
        // One touching child is enough; without the break, a collider with several touching
        // children would be listed once for each.
        out.push_back(c);
        break;
      }
  }
  if (settings_.queriesHitTriggers && (mask & grid_->triggerLayers()))
    grid_->ForEachTrigger([&](const LiquidGrid::Circle& circle) {
      if (!PassesQuery(circle.collider, mask)) return;
      b2CircleShape s;
      s.m_radius = circle.radius;
      if (b2TestOverlap(&shape, 0, &s, 0, xf, b2Transform(B2(circle.center), b2Rot(0))))
        out.push_back(circle.collider);
    });
  // Makes the order independent of the tree's layout, so the callers that return only the front
  // always get the lowest slot.
  std::sort(out.begin(), out.end(),
            [](Collider2D* a, Collider2D* b) { return a->slot_ < b->slot_; });
}

// When several colliders hold the point, the one with the lowest slot is returned, not the nearest
// center.
Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) const {
  OverlapPointInto(point, mask, overlapScratch_);
  return overlapScratch_.empty() ? nullptr : overlapScratch_.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask) const {
  std::vector<Collider2D*> out;
  OverlapPointInto(point, mask, out);
  return out;
}

void PhysicsWorld::OverlapPointInto(Vec2 point, LayerMask mask,
                                    std::vector<Collider2D*>& out) const {
  out.clear();
  b2AABB box;
  // The small margin gives the tree query a box with some area. It admits no extra results,
  // because TestPoint below uses the exact point.
  box.lowerBound = B2(point) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = B2(point) + b2Vec2(1e-4f, 1e-4f);
  Collect collect(foundScratch_);
  b2_->QueryAABB(&collect, box);
  for (b2Fixture* f : collect.found) {
    Collider2D* c = ColliderOf(f);
    if (!PassesQuery(c, mask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
    // Box2D edge and chain shapes have no inside, so their TestPoint is false and a point query
    // never returns them.
    if (f->TestPoint(B2(point))) out.push_back(c);
  }
  if (settings_.queriesHitTriggers && (mask & grid_->triggerLayers()))
    grid_->ForEachTrigger([&](const LiquidGrid::Circle& circle) {
      if (PassesQuery(circle.collider, mask) &&
          (point - circle.center).SqrLength() <= circle.radius * circle.radius)
        out.push_back(circle.collider);
    });
  std::sort(out.begin(), out.end(),
            [](Collider2D* a, Collider2D* b) { return a->slot_ < b->slot_; });
}

// A radius that is zero, negative or NaN asks about the center point alone.
Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
  if (!(radius > 0)) return OverlapPoint(center, mask);
  b2CircleShape circle;
  circle.m_radius = radius;
  OverlapShape(circle, center, 0, mask, overlapScratch_);
  return overlapScratch_.empty() ? nullptr : overlapScratch_.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                        LayerMask mask) const {
  if (!(radius > 0)) return OverlapPointAll(center, mask);
  b2CircleShape circle;
  circle.m_radius = radius;
  std::vector<Collider2D*> out;
  OverlapShape(circle, center, 0, mask, out);
  return out;
}

// As in BoxCast, the size is full and the angle in degrees; a box without area falls back to its
// center point.
Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) const {
  if (!(size.x > 0) || !(size.y > 0)) return OverlapPoint(center, mask);
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
  OverlapShape(box, center, angle * kDeg2Rad, mask, overlapScratch_);
  return overlapScratch_.empty() ? nullptr : overlapScratch_.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                     LayerMask mask) const {
  if (!(size.x > 0) || !(size.y > 0)) return OverlapPointAll(center, mask);
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
  // A local list rather than overlapScratch_, so the result stays valid when the next overlap
  // query reuses that buffer.
  std::vector<Collider2D*> out;
  OverlapShape(box, center, angle * kDeg2Rad, mask, out);
  return out;
}

}  // namespace engine

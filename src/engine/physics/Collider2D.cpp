/*
 * Ties a collider component to the physics world: life-cycle callbacks register and remove it,
 * setters patch live Box2D fixtures or ask for a rebuild, and queries read the registered shape.
 * The shared switch is physics_, set while registered; when it is null, setters just store their
 * value for a later registration. A particle trigger with gridOnly_ set has no fixtures, so the
 * geometric queries try the liquid grid before walking the fixture list.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>
#include <limits>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/LiquidGrid.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Does nothing when OnDisable or OnDestroy has already ended the registration.
Collider2D::~Collider2D() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
  if (auto* p = PhysicsWorld::Of(world())) p->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider2D::OnLayerChanged() {
  if (physics_) physics_->RefilterCollider(*this);
}

void Collider2D::OnTransformParentChanged() {
  // The nearest body above may be another one now.
  if (!physics_) return;
  // Keep the world in a local: removal ends the registration that physics_ stands for, and the
  // same world is needed to add the collider back.
  PhysicsWorld* p = physics_;
  p->RemoveCollider(*this);
  if (isActiveAndEnabled()) p->AddCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  // Setting the same value again must not rebuild, as that would end contacts that are still
  // valid.
  if (isTrigger == trigger) return;
  isTrigger = trigger;
  Refresh();
}

void Collider2D::SetMaterial(PhysicsMaterial2D m) {
  material = m;
  // Surface values can change in place; touching contacts pick them up at once.
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
    // A Box2D contact stores its mixed friction and restitution when it is created, so changing
    // the fixture alone would leave existing contacts on the old values.
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      // The list belongs to the whole body, so contacts of its other fixtures are passed over.
      if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
      }
    }
  }
}

void Collider2D::SetOffset(Vec2 o) {
  offset = o;
  Refresh();
}

void Collider2D::SetDensity(float d) {
  density = d;
  // Box2D does not recompute a body's mass when a fixture's density changes, hence the ApplyMass
  // call; a static collider has no body_ to update.
  for (b2Fixture* f : fixtures_) f->SetDensity(d);
  if (body_) body_->ApplyMass();
}

void Collider2D::Refresh() {
  if (physics_) physics_->RebuildCollider(*this);
}

std::optional<std::string> Collider2D::Validate() const {
  if (auto p = CheckFields()) return p->message;
  return std::nullopt;
}

namespace {
constexpr const char* kOutsideWorld =
    "a collider's size and offset lie within ±100000 units (the extent of the world)";
}  // namespace

// Checks run from offset to geometry, so a bad offset is blamed on its own field and not on the
// shape built from it. The built points are then tested too: offset x 99999 is inside the world,
// but a box of width 4 there has a corner at 100001, and its size gets the blame.
std::optional<FieldProblem> Collider2D::CheckFields() const {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
    return FieldProblem{"offset", "the offset is not a number"};
  if (!WithinWorld(offset)) return FieldProblem{"offset", kOutsideWorld};
  if (!std::isfinite(density) || density < 0)
    return FieldProblem{"density", "the density must be zero or more"};
  if (!std::isfinite(material.friction) || material.friction < 0 ||
      !std::isfinite(material.bounciness) || material.bounciness < 0)
    return FieldProblem{"material", "friction and bounciness must be zero or more"};
  std::vector<ColliderShape> shapes;
  if (auto problem = BuildShapes(shapes)) return FieldProblem{shapeField(), *problem};
  for (const ColliderShape& shape : shapes) {
    // Polygons and segments keep the default center and radius, and circles have no points, so one
    // test serves all three kinds.
    bool inside = WithinWorld(shape.center) && WithinWorld(shape.radius);
    for (Vec2 p : shape.points) inside = inside && WithinWorld(p);
    if (!inside) return FieldProblem{shapeField(), kOutsideWorld};
  }
  return std::nullopt;
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  LiquidGrid::Circle circle;
  // Comparing squares avoids a root, and a point on the rim counts as inside. With radius 0.5, a
  // point (0.3, 0.3) from the centre gives 0.18 against 0.25 and is inside.
  if (gridOnly_ && physics_->grid_->CircleOf(*this, circle))
    return (p - circle.center).SqrLength() <= circle.radius * circle.radius;
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({p.x, p.y})) return true;
  return false;
}

Rect Collider2D::bounds() const {
  LiquidGrid::Circle circle;
  if (gridOnly_ && physics_->grid_->CircleOf(*this, circle))
    return {circle.center.x - circle.radius, circle.center.y - circle.radius, 2 * circle.radius,
            2 * circle.radius};
  if (fixtures_.empty()) return {};
  // Box2D's broad-phase boxes are padded; these are the tight shape bounds.
  b2AABB tight;
  // b2AABB does not initialise its corners, so the first box is copied and later ones are combined
  // into it.
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    b2AABB a;
    f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), 0);
    if (first)
      tight = a;
    else
      tight.Combine(a);
    first = false;
  }
  return {tight.lowerBound.x, tight.lowerBound.y, tight.upperBound.x - tight.lowerBound.x,
          tight.upperBound.y - tight.lowerBound.y};
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  if (!physics_ || !other.physics_) return false;
  return physics_->AreTouching(*this, other);
}

Vec2 Collider2D::ClosestPoint(Vec2 p) const {
  // Past this line the point lies outside the shape, so in the circle case below it differs from
  // the centre and has a direction to normalize.
  if (OverlapPoint(p)) return p;
  LiquidGrid::Circle circle;
  if (gridOnly_ && physics_->grid_->CircleOf(*this, circle))
    return circle.center + (p - circle.center).Normalized() * circle.radius;
  // With neither grid circle nor fixtures there is no surface to measure, and the point comes back
  // unchanged.
  if (fixtures_.empty()) return p;
  b2CircleShape point;
  point.m_radius = 0;
  b2Vec2 best{p.x, p.y};
  float bestDist = std::numeric_limits<float>::max();
  for (b2Fixture* f : fixtures_) {
    b2DistanceInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&point, 0);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB.Set({p.x, p.y}, 0);
    // Counts the shape's radius, so a circle yields a point on its rim; without it the answer
    // would be the circle's centre.
    in.useRadii = true;
    b2SimplexCache cache;
    // A zero count marks the cache as empty, which b2Distance needs on a first call because the
    // struct is not initialised.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance < bestDist) {
      bestDist = out.distance;
      best = out.pointA;
    }
  }
  return {best.x, best.y};
}

}  // namespace engine

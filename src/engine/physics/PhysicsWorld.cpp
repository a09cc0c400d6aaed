#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include <box2d/box2d.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/LiquidGrid.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

namespace {

PhysicsSettings LoadProjectSettings(World& world) {
  auto file = world.options().dataRoot / "project" / "physics.json";
  if (!std::filesystem::exists(file)) return {};
  auto r = PhysicsSettings::Load(file, world.layers());
  if (!r) {
    Debug::LogError(r.error().Describe());
    return {};
  }
  return r.value();
}

bool Near(Vec2 a, Vec2 b, float eps = 1e-5f) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

}  // namespace

// Box2D calls back into the world: contact begin/end (recorded, delivered after the step)
// and joints destroyed together with a body.
class PhysicsWorld::Listener : public b2ContactListener, public b2DestructionListener {
 public:
  explicit Listener(PhysicsWorld& w) : w_(w) {}
  void BeginContact(b2Contact* c) override { w_.OnBeginContact(c); }
  void EndContact(b2Contact* c) override { w_.OnEndContact(c); }
  void SayGoodbye(b2Joint* joint) override {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
      j->joint_ = nullptr;
      w_.jointsPending_ = true;
    }
  }
  void SayGoodbye(b2Fixture*) override {}

 private:
  PhysicsWorld& w_;
};

// The collision matrix of our 32 layers, and the liquid fast path: sensor pairs between two
// liquid particles are left to the grid.
class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld& w) : w_(w) {}
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!a || !b || a == b) return false;
    if (!w_.settings_.matrix.Collides(a->layer_, b->layer_)) return false;
    if (a->liquid_ && b->liquid_ && (fa->IsSensor() || fb->IsSensor())) return false;
    return true;
  }

 private:
  PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld(World& world) : PhysicsWorld(world, LoadProjectSettings(world)) {}

PhysicsWorld::PhysicsWorld(World& world, PhysicsSettings settings)
    : world_(world), settings_(std::move(settings)) {
  b2_ = std::make_unique<b2World>(B2(settings_.gravity));
  b2_->SetAllowSleeping(settings_.allowSleep);
  listener_ = std::make_unique<Listener>(*this);
  filter_ = std::make_unique<Filter>(*this);
  b2_->SetContactListener(listener_.get());
  b2_->SetDestructionListener(listener_.get());
  b2_->SetContactFilter(filter_.get());
  grid_ = std::make_unique<LiquidGrid>();
  gridChanges_ = std::make_unique<LiquidGridChanges>();
  b2BodyDef def;
  ground_ = b2_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every component has left already (the world destroys objects first); any that
  // remain forget the simulation before it goes.
  for (auto& s : slots_)
    if (s.collider) {
      s.collider->physics_ = nullptr;
      s.collider->fixtures_.clear();
      s.collider->ownBody_ = nullptr;
      s.collider->body_ = nullptr;
      s.collider->bodyObject_ = nullptr;
    }
  for (Rigidbody2D* rb : bodies_) {
    rb->physics_ = nullptr;
    rb->body_ = nullptr;
    rb->constraint_ = nullptr;
    rb->colliders_.clear();
  }
  for (Joint2D* j : joints_) {
    j->physics_ = nullptr;
    j->joint_ = nullptr;
  }
  b2_->SetContactListener(nullptr);
  b2_->SetDestructionListener(nullptr);
  b2_.reset();
}

PhysicsWorld* PhysicsWorld::Of(World& world) { return world.Get<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(Vec2 g) {
  settings_.gravity = g;
  b2_->SetGravity(B2(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  settings_.matrix.SetCollides(a, b, !ignore);
  for (auto& s : slots_)
    if (s.collider && (s.collider->layer_ == a || s.collider->layer_ == b))
      RefilterCollider(*s.collider);
}

size_t PhysicsWorld::liquidPairCount() const { return grid_->pairCount(); }

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.body_) return;
  Transform& t = rb.transform();
  b2BodyDef def;
  def.type = rb.bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
             : rb.bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                         : b2_staticBody;
  def.position = B2(t.position());
  def.angle = t.rotation() * kDeg2Rad;
  def.linearVelocity = B2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
  def.linearDamping = std::max(0.0f, rb.linearDrag);
  def.angularDamping = std::max(0.0f, rb.angularDrag);
  def.gravityScale = rb.gravityScale;
  def.fixedRotation = rb.freezeRotation;
  def.bullet = rb.continuous;
  def.allowSleep = rb.sleepingAllowed;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = b2_->CreateBody(&def);
  rb.physics_ = this;
  rb.syncedVersion_ = t.version();
  bodies_.push_back(&rb);
  rb.ApplyConstraints();
  // Colliders below that were static or belonged to a body further up now belong here.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->physics_ && c->body_ != &rb && FindBodyFor(*c) == &rb) {
      RemoveCollider(*c);
      AddCollider(*c);
    }
  rb.ApplyMass();
  RetryJoints();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  rb.velocity_ = V2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
  auto colliders = rb.colliders_;
  for (Collider2D* c : colliders) RemoveCollider(*c);
  if (rb.constraint_) b2_->DestroyJoint(rb.constraint_);
  rb.constraint_ = nullptr;
  b2_->DestroyBody(rb.body_);  // its joints say goodbye through the listener
  rb.body_ = nullptr;
  rb.physics_ = nullptr;
  std::erase(bodies_, &rb);
  // Colliders still in play find the next body up, or become static.
  for (Collider2D* c : colliders)
    if (c->isActiveAndEnabled()) AddCollider(*c);
}

Rigidbody2D* PhysicsWorld::FindBodyFor(const Collider2D& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_ && !rb->IsDestroying())
        return rb;
  return nullptr;
}

b2Body* PhysicsWorld::BodyOf(const Collider2D& c) const {
  return c.body_ ? c.body_->body_ : c.ownBody_;
}

void PhysicsWorld::WakeTouching(b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  // Bodies resting on it may not have a contact yet when it is moved far; a moved static
  // or kinematic shape wakes whatever overlaps its new bounds too.
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    struct Waker : b2QueryCallback {
      bool ReportFixture(b2Fixture* fx) override {
        fx->GetBody()->SetAwake(true);
        return true;
      }
    } waker;
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB box = f->GetAABB(i);
      box.lowerBound -= b2Vec2(b2_aabbExtension, b2_aabbExtension);
      box.upperBound += b2Vec2(b2_aabbExtension, b2_aabbExtension);
      b2_->QueryAABB(&waker, box);
    }
  }
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.physics_) return;
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].collider = &c;
  c.slot_ = slot;
  c.generation_ = slots_[slot].generation;
  c.physics_ = this;
  c.layer_ = c.gameObject().layer();
  ++colliderCount_;
  if (Rigidbody2D* rb = FindBodyFor(c)) {
    c.body_ = rb;
    c.bodyObject_ = &rb->gameObject();
    rb->colliders_.push_back(&c);
  } else {
    Transform& t = c.transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = B2(t.position());
    def.angle = t.rotation() * kDeg2Rad;
    c.ownBody_ = b2_->CreateBody(&def);
  }
  BuildFixtures(c);
  if (c.body_) c.body_->ApplyMass();
  c.syncedVersion_ = c.transform().version();
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (!c.physics_) return;
  // What rested on it must not sleep on in mid-air (a dam tapped away, a floor blown up).
  if (b2Body* b = BodyOf(c)) WakeTouching(b);
  DestroyFixtures(c);
  if (c.IsDestroying() || c.gameObject().IsDestroying()) DeliverExitsOfDestroyed(c);
  if (c.ownBody_) b2_->DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  if (Rigidbody2D* rb = c.body_) {
    std::erase(rb->colliders_, &c);
    if (rb->body_) rb->ApplyMass();
  }
  c.body_ = nullptr;
  c.bodyObject_ = nullptr;
  Slot& s = slots_[c.slot_];
  s.collider = nullptr;
  ++s.generation;
  freeSlots_.push_back(c.slot_);
  c.physics_ = nullptr;
  --colliderCount_;
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
  if (!c.physics_) return;
  DestroyFixtures(c);
  // A new generation: the old shape's contacts end and the new shape's begin afresh.
  Slot& s = slots_[c.slot_];
  ++s.generation;
  c.generation_ = s.generation;
  BuildFixtures(c);
  if (c.body_) c.body_->ApplyMass();
  c.syncedVersion_ = c.transform().version();
}

void PhysicsWorld::RefilterCollider(Collider2D& c) {
  c.layer_ = c.gameObject().layer();
  if (c.liquid_) grid_->SetLayer(c.slot_, c.layer_);
  for (b2Fixture* f : c.fixtures_) f->Refilter();
  if (b2Body* b = BodyOf(c); b && b->GetType() != b2_staticBody) b->SetAwake(true);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  ++fixtureEpoch_;
  if (c.liquid_)
    grid_->Remove(c, c.slot_, c.generation_);
  else
    grid_->NoteDeparted(c, c.slot_, c.generation_);
  c.liquid_ = false;
  if (c.slot_ < slots_.size() && slots_[c.slot_].collider == &c) slots_[c.slot_].liquid = false;
  c.gridOnly_ = false;
  for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  c.fixtures_.clear();
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
  b2Body* body = BodyOf(c);
  if (!body) return;
  ++fixtureEpoch_;
  std::vector<ColliderShape> shapes;
  auto fail = [&](const std::string& why) {
    if (!c.shapeError_)
      Debug::LogError("Collider on \"" + c.gameObject().name() +
                      "\" is left out of the physics: " + why);
    c.shapeError_ = true;
  };
  if (auto problem = c.BuildShapes(shapes)) return fail(*problem);

  // Shapes are built in the body's frame: the body object's pose, the collider object's
  // full transform (scale included) in between.
  const Transform& ct = c.transform();
  const Transform& frame = c.body_ ? c.body_->transform() : ct;
  const Vec2 framePos = frame.position();
  const float frameRot = frame.rotation();
  const Vec2 scale = ct.lossyScale();
  if (c.ownBody_) c.ownBody_->SetTransform(B2(framePos), frameRot * kDeg2Rad);
  const float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
  auto toFrame = [&](Vec2 local) {
    return (ct.TransformPoint(local) - framePos).Rotated(-frameRot);
  };

  std::vector<std::unique_ptr<b2Shape>> built;
  for (const ColliderShape& s : shapes) {
    switch (s.kind) {
      case ColliderShape::Kind::Circle: {
        float r = s.radius * radiusScale;
        if (!(r >= ShapeGeometry::kMinEdge * 0.5f))
          return fail("the circle is too small at this scale");
        auto circle = std::make_unique<b2CircleShape>();
        circle->m_p = B2(toFrame(s.center));
        circle->m_radius = r;
        built.push_back(std::move(circle));
        break;
      }
      case ColliderShape::Kind::Polygon: {
        std::vector<Vec2> pts;
        for (Vec2 p : s.points) pts.push_back(toFrame(p));
        std::vector<std::vector<Vec2>> pieces;
        if (auto problem = ShapeGeometry::ConvexPieces(pts, pieces)) return fail(*problem);
        for (auto& piece : pieces) {
          b2Vec2 v[b2_maxPolygonVertices];
          for (size_t i = 0; i < piece.size(); ++i) v[i] = B2(piece[i]);
          auto poly = std::make_unique<b2PolygonShape>();
          poly->Set(v, static_cast<int32>(piece.size()));
          built.push_back(std::move(poly));
        }
        break;
      }
      case ColliderShape::Kind::Segment: {
        Vec2 a = toFrame(s.points[0]), b = toFrame(s.points[1]);
        if (ShapeGeometry::TooClose(a, b)) continue;
        auto edge = std::make_unique<b2EdgeShape>();
        edge->SetTwoSided(B2(a), B2(b));
        built.push_back(std::move(edge));
        break;
      }
    }
  }
  if (built.empty()) return fail("the shape is too small at this scale");

  // A liquid particle's circle goes to the grid; its trigger goes there only.
  if (c.isLiquidParticle() && built.size() == 1 && built[0]->GetType() == b2Shape::e_circle) {
    auto* circle = static_cast<b2CircleShape*>(built[0].get());
    c.liquid_ = true;
    slots_[c.slot_].liquid = true;
    grid_->Add(c, body, circle->m_p, circle->m_radius, c.slot_, c.generation_);
    if (c.isTrigger) {
      c.gridOnly_ = true;
      c.shapeError_ = false;
      c.builtRelPos_ = (ct.position() - framePos).Rotated(-frameRot);
      c.builtRelRot_ = ct.rotation() - frameRot;
      c.builtScale_ = scale;
      return;
    }
  }

  for (auto& shape : built) {
    b2FixtureDef fd;
    fd.shape = shape.get();
    fd.density = std::max(0.0f, c.density);
    fd.friction = std::max(0.0f, c.material.friction);
    fd.restitution = std::max(0.0f, c.material.bounciness);
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixtures_.push_back(body->CreateFixture(&fd));
  }
  c.shapeError_ = false;
  c.builtRelPos_ = (ct.position() - framePos).Rotated(-frameRot);
  c.builtRelRot_ = ct.rotation() - frameRot;
  c.builtScale_ = scale;
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::AddJoint(Joint2D& j) {
  if (j.physics_) return;
  j.physics_ = this;
  joints_.push_back(&j);
  TryCreateJoint(j);
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
  if (!j.physics_) return;
  if (j.joint_) b2_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
  j.physics_ = nullptr;
  std::erase(joints_, &j);
}

void PhysicsWorld::TryCreateJoint(Joint2D& j) {
  if (j.joint_ || j.broken_ || !j.isActiveAndEnabled()) return;
  Rigidbody2D* own = j.gameObject().GetComponent<Rigidbody2D>();
  if (!own || !own->body_) return;
  Rigidbody2D* other = nullptr;
  if (j.wantsConnectedBody_) {
    other = j.connectedBody.Get();
    if (!other) {
      j.broken_ = true;  // the body it was made with is gone: the rope stays cut
      return;
    }
    if (!other->body_ || other == own) return;
  }
  SyncBody(*own);
  if (other) SyncBody(*other);
  Vec2 anchorOwn = own->transform().TransformPoint(j.anchor);
  if (j.autoConfigureConnectedAnchor && !j.anchorConfigured_)
    j.connectedAnchor = other ? other->transform().InverseTransformPoint(anchorOwn) : anchorOwn;
  j.anchorConfigured_ = true;
  Vec2 anchorOther =
      other ? other->transform().TransformPoint(j.connectedAnchor) : j.connectedAnchor;
  b2Body* bodyOther = other ? other->body_ : ground_;
  j.joint_ = j.CreateJoint(*this, bodyOther, own->body_, anchorOther, anchorOwn);
}

void PhysicsWorld::RetryJoints() {
  jointsPending_ = false;
  auto joints = joints_;
  for (Joint2D* j : joints)
    if (!j->joint_) TryCreateJoint(*j);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  Transform& t = rb.transform();
  uint64_t v = t.version();
  if (v == rb.syncedVersion_) return;
  rb.syncedVersion_ = v;
  Vec2 p = t.position();
  float a = t.rotation() * kDeg2Rad;
  if (Near(p, V2(rb.body_->GetPosition()), 1e-6f) && std::fabs(a - rb.body_->GetAngle()) < 1e-6f)
    return;
  rb.body_->SetTransform(B2(p), a);
  rb.body_->SetAwake(true);
  if (rb.body_->GetType() != b2_dynamicBody) WakeTouching(rb.body_);
  // A frozen body moved by game code is held at its new place: re-anchor the hold, or it
  // would pull the body back (an object frozen in its template and placed elsewhere).
  if (rb.constraint_) rb.ApplyConstraints();
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
  const Transform& ct = c.transform();
  uint64_t v = ct.version();
  if (v == c.syncedVersion_) return;
  c.syncedVersion_ = v;
  // A shape left out (bad at its scale) gets another chance whenever its transform changes.
  if (c.fixtures_.empty() && !c.gridOnly_) return RebuildCollider(c);
  if (c.ownBody_) {
    if (!Near(ct.lossyScale(), c.builtScale_)) return RebuildCollider(c);
    Vec2 p = ct.position();
    float a = ct.rotation() * kDeg2Rad;
    if (!Near(p, V2(c.ownBody_->GetPosition()), 1e-6f) ||
        std::fabs(a - c.ownBody_->GetAngle()) > 1e-6f) {
      c.ownBody_->SetTransform(B2(p), a);
      WakeTouching(c.ownBody_);
    }
    return;
  }
  const Transform& bt = c.body_->transform();
  if (!Near(ct.lossyScale(), c.builtScale_)) return RebuildCollider(c);
  if (&bt == &ct) return;
  Vec2 relPos = (ct.position() - bt.position()).Rotated(-bt.rotation());
  float relRot = ct.rotation() - bt.rotation();
  if (!Near(relPos, c.builtRelPos_) || std::fabs(Mathf::DeltaAngle(relRot, c.builtRelRot_)) > 1e-4f)
    RebuildCollider(c);
}

void PhysicsWorld::SyncTransforms() {
  for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
  for (size_t i = 0; i < slots_.size(); ++i)
    if (Collider2D* c = slots_[i].collider) SyncCollider(*c);
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    Transform& t = rb->transform();
    t.SetPosition(V2(b->GetPosition()));
    t.SetRotation(b->GetAngle() * kRad2Deg);
    rb->syncedVersion_ = t.version();
    for (Collider2D* c : rb->colliders_) c->syncedVersion_ = c->transform().version();
  }
}

void PhysicsWorld::PhysicsStep(World&, float dt) {
  if (dt <= 0) return;
  using Clock = std::chrono::steady_clock;
  auto t0 = Clock::now();
  lastDt_ = dt;
  if (jointsPending_) RetryJoints();
  SyncTransforms();

  // Scripted moves reach their target during this step, then the body keeps its own motion.
  moved_.clear();
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->hasMoveTarget_ && !rb->hasMoveRotation_) continue;
    b2Body* b = rb->body_;
    moved_.push_back({rb, V2(b->GetLinearVelocity()), b->GetAngularVelocity()});
    if (rb->hasMoveTarget_) b->SetLinearVelocity(B2((rb->moveTarget_ - V2(b->GetPosition())) / dt));
    if (rb->hasMoveRotation_)
      b->SetAngularVelocity(Mathf::DeltaAngle(b->GetAngle() * kRad2Deg, rb->moveRotation_) *
                            kDeg2Rad / dt);
    rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
    b->SetAwake(true);
  }

  inStep_ = true;
  b2_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
  inStep_ = false;

  for (auto& m : moved_)
    if (m.rb->body_) {
      m.rb->body_->SetLinearVelocity(B2(m.v));
      m.rb->body_->SetAngularVelocity(m.w);
    }
  WriteBack();
  auto t1 = Clock::now();
  DeliverContacts();
  auto t2 = Clock::now();
  simulationSeconds_ += std::chrono::duration<double>(t1 - t0).count();
  contactSeconds_ += std::chrono::duration<double>(t2 - t1).count();
}

}  // namespace engine

// Box2D times every step and every island it solves for its profile (b2World::GetProfile),
// which the game never reads. Each timing is a clock read, and on the virtual machines phones
// are measured against a clock read is slow: a tenth of an escape level's second went to it.
// These definitions take the place of the library's (the shared library calls them through
// its symbol table; a static Box2D leaves its own out because these already answer), so the
// step reads no clock and the profile reads 0. Kept beside the world that owns the b2World so
// it is always linked in.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }

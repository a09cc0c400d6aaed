/*
 * Passes a component's settings, motion and forces on to its Box2D body while it is simulated, and
 * answers from stored fields or the transform when it is not. Enabling hands the component to the
 * physics world; disabling or destroying takes it out. Setters store their value before touching
 * the body, so they also work without one, while forces are dropped. Angles and angular speeds are
 * in degrees here and converted to radians for Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The physics world lists bodies by raw pointer, so one still registered must be taken out before
// its memory goes.
Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody2D::Awake() {
  velocity_ = velocityStart;
  angularVelocity_ = angularVelocityStart;
}

void Rigidbody2D::OnEnable() {
  if (auto* p = PhysicsWorld::Of(world())) p->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
  if (physics_) physics_->RemoveBody(*this);
}

Vec2 Rigidbody2D::position() const {
  return body_ ? V2(body_->GetPosition()) : transform().position();
}
float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation();
}

Vec2 Rigidbody2D::velocity() const { return body_ ? V2(body_->GetLinearVelocity()) : velocity_; }
void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_ && body_->GetType() != b2_staticBody) {
    body_->SetLinearVelocity(B2(v));
    // Setting a sleeping body's velocity to zero leaves it asleep.
    if (v.SqrLength() > 0) body_->SetAwake(true);
  }
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}
void Rigidbody2D::SetAngularVelocity(float w) {
  angularVelocity_ = w;
  if (body_ && body_->GetType() != b2_staticBody) {
    body_->SetAngularVelocity(w * kDeg2Rad);
    if (w != 0) body_->SetAwake(true);
  }
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter(B2(f), true);
  else
    body_->ApplyLinearImpulseToCenter(B2(f), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForce(B2(f), B2(p), true);
  else
    body_->ApplyLinearImpulse(B2(f), B2(p), true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(t, true);
  else
    body_->ApplyAngularImpulse(t, true);
}

// Only records the target; a second call before it is used replaces the first.
void Rigidbody2D::MovePosition(Vec2 target) {
  hasMoveTarget_ = true;
  moveTarget_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
  hasMoveRotation_ = true;
  moveRotation_ = degrees;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (bodyType == type) return;
  bodyType = type;
  // Box2D drops the body's contacts when its type changes; re-entering the simulation keeps
  // our contact bookkeeping in step with that.
  if (PhysicsWorld* p = physics_) {
    // Going through the copied pointer, the second call does not depend on what removal leaves in
    // physics_.
    p->RemoveBody(*this);
    if (isActiveAndEnabled()) p->AddBody(*this);
  }
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale = s;
  if (body_) {
    body_->SetGravityScale(s);
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetMass(float m) {
  mass = m;
  useAutoMass = false;
  ApplyMass();
}

float Rigidbody2D::GetMass() const { return body_ ? body_->GetMass() : mass; }

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Start from the mass the fixtures' densities give, so the scale below is not taken from a mass
  // set by an earlier call.
  body_->ResetMassData();
  if (useAutoMass || !(mass > 0)) return;
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass > 0) {
    // Keep the shape's distribution, scaled to the authored mass.
    float k = mass / md.mass;
    md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * k + mass * b2Dot(md.center, md.center);
  } else {
    md.center.SetZero();
    // With no shape mass to scale, a small inertia still lets the body turn, unless its rotation
    // is frozen.
    md.I = freezeRotation ? 0.0f : mass * 0.1f;
  }
  md.mass = mass;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetConstraints(bool fx, bool fy, bool fr) {
  freezePositionX = fx;
  freezePositionY = fy;
  freezeRotation = fr;
  ApplyConstraints();
}

void Rigidbody2D::ApplyConstraints() {
  if (!body_) return;
  b2World* w = body_->GetWorld();
  if (constraint_) w->DestroyJoint(constraint_);
  // Cleared at once, because the return below may leave the body without a new hold.
  constraint_ = nullptr;
  body_->SetFixedRotation(freezeRotation);
  if (body_->GetType() != b2_dynamicBody || (!freezePositionX && !freezePositionY)) return;
  // The hold is anchored where the body is: a transform moved since the last step (an object
  // just placed) must reach the body first, or the hold would pull it back to its old place.
  physics_->SyncBody(*this);
  b2Body* ground = physics_->ground_;
  if (freezePositionX && freezePositionY) {
    b2RevoluteJointDef d;
    d.Initialize(ground, body_, body_->GetWorldCenter());
    constraint_ = w->CreateJoint(&d);
  } else {
    // Free along one axis only, turning as it likes.
    b2WheelJointDef d;
    // The axis is the direction left free: freezing x passes (0, 1), so the body slides along y.
    d.Initialize(ground, body_, body_->GetWorldCenter(),
                 freezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0));
    constraint_ = w->CreateJoint(&d);
  }
  // Drop the speed along a frozen axis so the new joint has none to cancel: (3, 4) with x frozen
  // becomes (0, 4).
  if (freezePositionX) body_->SetLinearVelocity({0, body_->GetLinearVelocity().y});
  if (freezePositionY) body_->SetLinearVelocity({body_->GetLinearVelocity().x, 0});
}

void Rigidbody2D::SetDrag(float linear, float angular) {
  linearDrag = linear;
  angularDrag = angular;
  if (body_) {
    body_->SetLinearDamping(linear);
    body_->SetAngularDamping(angular);
  }
}

void Rigidbody2D::SetSharedMaterial(PhysicsMaterial2D m) {
  for (Collider2D* c : colliders_) c->SetMaterial(m);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const {
  for (Collider2D* c : colliders_)
    if (c->IsTouching(other)) return true;
  return false;
}

}  // namespace engine

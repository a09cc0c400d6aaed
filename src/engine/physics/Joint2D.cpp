/*
 * Registers the joint component with the physics world while it is enabled and answers queries
 * from the Box2D joint when one exists. Without one, anchors come from the authored fields and
 * reactions are zero.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Joint2D::~Joint2D() {
  if (physics_) physics_->RemoveJoint(*this);
}

// Remembers that a body was authored, so a reference that is empty later can be told from a joint
// to the world.
void Joint2D::Awake() { wantsConnectedBody_ = static_cast<bool>(connectedBody); }

void Joint2D::OnEnable() {
  if (auto* p = PhysicsWorld::Of(world())) p->AddJoint(*this);
}

void Joint2D::OnDisable() {
  if (physics_) physics_->RemoveJoint(*this);
}

void Joint2D::OnDestroy() {
  if (physics_) physics_->RemoveJoint(*this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody = Ref<Rigidbody2D>(body);
  wantsConnectedBody_ = body != nullptr;
  broken_ = false;
  Refresh();
}

void Joint2D::Refresh() {
  // Reset before the registration test, so an unregistered joint is also configured afresh when it
  // is next made.
  anchorConfigured_ = false;
  ResetConfiguration();
  if (!physics_) return;
  PhysicsWorld* p = physics_;
  p->RemoveJoint(*this);
  if (isActiveAndEnabled()) p->AddJoint(*this);
}

Vec2 Joint2D::worldAnchor() const {
  // This object's body is Box2D's body B and the connected one is body A.
  if (joint_) return {joint_->GetAnchorB().x, joint_->GetAnchorB().y};
  return transform().TransformPoint(anchor);
}

Vec2 Joint2D::connectedWorldAnchor() const {
  if (joint_) return {joint_->GetAnchorA().x, joint_->GetAnchorA().y};
  if (Rigidbody2D* rb = connectedBody.Get()) return rb->transform().TransformPoint(connectedAnchor);
  return connectedAnchor;
}

Vec2 Joint2D::reactionForce() const {
  if (!joint_ || !physics_) return {};
  float dt = world().time().fixedDeltaTime;
  // Box2D turns the step's impulse into a force using the inverse step: 0.02 s gives a factor of
  // 50. A zero step passes 0 and avoids the division.
  b2Vec2 f = joint_->GetReactionForce(dt > 0 ? 1.0f / dt : 0.0f);
  return {f.x, f.y};
}

float Joint2D::reactionTorque() const {
  if (!joint_ || !physics_) return 0;
  float dt = world().time().fixedDeltaTime;
  return joint_->GetReactionTorque(dt > 0 ? 1.0f / dt : 0.0f);
}

}  // namespace engine

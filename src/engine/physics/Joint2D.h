#pragma once
// Base of the joints: a constraint between the body on this object and `connectedBody`
// (or the world when none is set). The joint exists in the simulation while both bodies do;
// destroying either body breaks it for good (a cut rope stays cut).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Joint;
struct b2JointDef;
class b2Body;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;
  // Anchor in this object's local space, and in the connected body's local space (or in
  // world space when connected to the world).
  Vec2 anchor{};
  Vec2 connectedAnchor{};
  // Computes connectedAnchor from `anchor` when the joint is first made, so the two bodies
  // stay where they were authored.
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("connectedBody", &Joint2D::connectedBody);
    b.Field("anchor", &Joint2D::anchor);
    b.Field("connectedAnchor", &Joint2D::connectedAnchor);
    b.Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor);
    b.Field("enableCollision", &Joint2D::enableCollision);
  }

  ~Joint2D() override;

  bool isSimulated() const { return joint_ != nullptr; }
  // True once a connected body the joint was made with has been destroyed.
  bool isBroken() const { return broken_; }
  void SetConnectedBody(Rigidbody2D* body);
  // Anchor points in world space (this body's, the connected one's).
  Vec2 worldAnchor() const;
  Vec2 connectedWorldAnchor() const;
  // Force and torque the joint applied in the last step.
  Vec2 reactionForce() const;
  float reactionTorque() const;
  // Rebuilds the joint after fields were changed directly (anchors are configured again).
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Fills a Box2D definition for the two bodies; anchors are already resolved to world space.
  virtual b2Joint* CreateJoint(PhysicsWorld& physics, b2Body* a, b2Body* b, Vec2 worldAnchorA,
                               Vec2 worldAnchorB) = 0;
  // Forgets values taken from the scene when the joint was first made (Refresh).
  virtual void ResetConfiguration() {}
  b2Joint* joint() const { return joint_; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  b2Joint* joint_ = nullptr;
  bool wantsConnectedBody_ = false;  // made with a body, not with the world
  bool broken_ = false;
  bool anchorConfigured_ = false;
};

}  // namespace engine

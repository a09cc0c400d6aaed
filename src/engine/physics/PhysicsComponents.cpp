/*
 * Hands the physics component types (a body, five colliders, three joints and a constant force) to
 * the registry passed in, pairing each class with a name string spelled like the class.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// The name is a plain literal, not derived from the template argument, so renaming a class leaves
// its registered name unchanged until the string is edited too. A further component type needs its
// own include and its own line here.
void RegisterPhysicsComponents(ComponentRegistry& r) {
  r.Register<Rigidbody2D>("Rigidbody2D");
  r.Register<BoxCollider2D>("BoxCollider2D");
  r.Register<CircleCollider2D>("CircleCollider2D");
  r.Register<CapsuleCollider2D>("CapsuleCollider2D");
  r.Register<PolygonCollider2D>("PolygonCollider2D");
  r.Register<EdgeCollider2D>("EdgeCollider2D");
  r.Register<HingeJoint2D>("HingeJoint2D");
  r.Register<DistanceJoint2D>("DistanceJoint2D");
  r.Register<FixedJoint2D>("FixedJoint2D");
  r.Register<ConstantForce2D>("ConstantForce2D");
}

}  // namespace engine

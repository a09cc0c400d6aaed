/*
 * Sums the world force and the rotated relative force into one push per fixed step; without a
 * simulated body it does nothing.
 */
#include "engine/physics/ConstantForce2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void ConstantForce2D::FixedUpdate() {
  Rigidbody2D* rb = GetComponent<Rigidbody2D>();
  if (!rb || !rb->isSimulated()) return;
  Vec2 f = force + transform().TransformDirection(relativeForce);
  if (f.SqrLength() > 0) rb->AddForce(f);
  if (torque != 0) rb->AddTorque(torque);
}

}  // namespace engine

#pragma once
// A simulated body: dynamic (moved by forces and contacts), kinematic (moved by its velocity
// only) or static. Colliders on its object and below it (down to the next body) are its
// shapes. The object's transform follows the body after each step; moving the transform
// from game code teleports the body at the next step.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Joint;

namespace engine {

class PhysicsWorld;
class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
inline const EnumNames<RigidbodyType2D>& NamesOf(RigidbodyType2D) {
  static const EnumNames<RigidbodyType2D> n{{"Dynamic", RigidbodyType2D::Dynamic},
                                            {"Kinematic", RigidbodyType2D::Kinematic},
                                            {"Static", RigidbodyType2D::Static}};
  return n;
}

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  // With useAutoMass the mass comes from the colliders' density and area.
  bool useAutoMass = false;
  float mass = 1;
  float gravityScale = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezePositionX = false;
  bool freezePositionY = false;
  bool freezeRotation = false;
  // Continuous collision against other dynamic bodies (fast, small things).
  bool continuous = false;
  bool sleepingAllowed = true;
  // Starting velocities (metres and degrees per second).
  Vec2 velocityStart{};
  float angularVelocityStart = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("bodyType", &Rigidbody2D::bodyType);
    b.Field("useAutoMass", &Rigidbody2D::useAutoMass);
    b.Field("mass", &Rigidbody2D::mass);
    b.Field("gravityScale", &Rigidbody2D::gravityScale);
    b.Field("linearDrag", &Rigidbody2D::linearDrag);
    b.Field("angularDrag", &Rigidbody2D::angularDrag);
    b.Field("freezePositionX", &Rigidbody2D::freezePositionX);
    b.Field("freezePositionY", &Rigidbody2D::freezePositionY);
    b.Field("freezeRotation", &Rigidbody2D::freezeRotation);
    b.Field("continuous", &Rigidbody2D::continuous);
    b.Field("sleepingAllowed", &Rigidbody2D::sleepingAllowed);
    b.Field("velocity", &Rigidbody2D::velocityStart);
    b.Field("angularVelocity", &Rigidbody2D::angularVelocityStart);
  }

  ~Rigidbody2D() override;

  bool isSimulated() const { return body_ != nullptr; }
  // Body pose and motion (the transform's values when not simulated).
  Vec2 position() const;
  float rotation() const;  // degrees
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Reach the target during the next step, pushing what is in the way.
  void MovePosition(Vec2 target);
  void MoveRotation(float degrees);

  void SetBodyType(RigidbodyType2D type);
  void SetGravityScale(float scale);
  void SetMass(float m);
  float GetMass() const;
  void SetConstraints(bool freezeX, bool freezeY, bool freezeRot);
  void SetDrag(float linear, float angular);
  // Gives every attached collider this surface (a liquid particle turning to stone).
  void SetSharedMaterial(PhysicsMaterial2D m);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();
  // True while one of the body's colliders touches `other`.
  bool IsTouching(const Collider2D& other) const;

  // Colliders currently attached to this body.
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  void ApplyMass();
  void ApplyConstraints();

  PhysicsWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
  b2Joint* constraint_ = nullptr;  // holds a frozen x or y against the world
  std::vector<Collider2D*> colliders_;
  uint64_t syncedVersion_ = 0;
  // Motion kept while the body is out of the simulation (and its starting values).
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_{};
  bool hasMoveRotation_ = false;
  float moveRotation_ = 0;
};

}  // namespace engine

#pragma once
// Base of every 2D collider: a shape on a game object that takes part in contacts and
// queries. A collider belongs to the nearest enabled Rigidbody2D on its object or above it;
// with none it is static and gets a body of its own. The shape follows the object's
// transform: moving, rotating or scaling the object moves or rebuilds the shape at the next
// physics step.
//
// Shapes are checked before they reach Box2D: a collider whose shape is bad (zero size, too
// few points, a degenerate polygon) logs one error naming the object and takes no part.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Fixture;
class b2Body;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// One convex piece of a collider, in the collider object's local space (offset applied,
// before the object's transform).
struct ColliderShape {
  enum class Kind { Circle, Polygon, Segment };
  Kind kind = Kind::Circle;
  Vec2 center;               // circles
  float radius = 0;          // circles
  std::vector<Vec2> points;  // polygons (any simple outline; split later) and segments (2)
};

class Collider2D : public Component {
 public:
  Vec2 offset{};
  bool isTrigger = false;
  float density = 1;
  PhysicsMaterial2D material;

  template <class B>
  static void Reflect(B& b) {
    b.Field("offset", &Collider2D::offset);
    b.Field("isTrigger", &Collider2D::isTrigger);
    b.Field("density", &Collider2D::density);
    b.Field("material", &Collider2D::material);
    // Bad geometry in a template is a load error, never a Box2D assertion.
    b.Check([](const Collider2D& c) { return c.CheckFields(); });
  }

  ~Collider2D() override;

  // The body this collider belongs to, or nullptr for a static collider.
  Rigidbody2D* attachedRigidbody() const { return body_; }
  // The attached body's object (nullptr without a body).
  GameObject* attachedBodyObject() const { return bodyObject_; }
  // True while the collider takes part in the simulation.
  bool isSimulated() const { return physics_ != nullptr && (!fixtures_.empty() || gridOnly_); }
  // The object's layer, as the physics world last saw it.
  int layer() const { return physics_ ? layer_ : gameObject().layer(); }

  // Run-time changes take effect at once (a liquid particle turning solid). Changing the
  // trigger flag ends the collider's contacts and lets them begin again in the new kind.
  void SetTrigger(bool trigger);
  void SetMaterial(PhysicsMaterial2D m);
  void SetOffset(Vec2 o);
  void SetDensity(float d);
  // Rebuilds the shape after fields were changed directly.
  void Refresh();

  // The reason the authored fields describe no valid shape, or nothing when they are fine.
  std::optional<std::string> Validate() const;
  // The same, naming the field to blame (for load errors).
  std::optional<FieldProblem> CheckFields() const;

  bool OverlapPoint(Vec2 worldPoint) const;
  // World-space bounding box of the shape (empty when not simulated).
  Rect bounds() const;
  // True while this collider has a contact (trigger or collision) with `other`.
  bool IsTouching(const Collider2D& other) const;
  // Closest point of the shape to `worldPoint` (the point itself when inside).
  Vec2 ClosestPoint(Vec2 worldPoint) const;

  // Liquid particles: overlaps between two particles come from the physics world's own grid
  // rather than from Box2D (see CircleCollider2D::liquidParticle).
  virtual bool isLiquidParticle() const { return false; }

  // The collider's pieces in local space; an error message when the fields describe none.
  virtual std::optional<std::string> BuildShapes(std::vector<ColliderShape>& out) const = 0;
  // The field that holds the shape's geometry ("size", "radius", "points").
  virtual const char* shapeField() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLayerChanged() override;
  void OnTransformParentChanged() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;   // set while registered
  Rigidbody2D* body_ = nullptr;       // attached body, or nullptr with ownBody_ set
  GameObject* bodyObject_ = nullptr;  // body_'s object, read with every contact delivered
  b2Body* ownBody_ = nullptr;         // own static body when no Rigidbody2D is above
  std::vector<b2Fixture*> fixtures_;
  uint32_t slot_ = 0;        // index in the physics world's collider table
  uint32_t generation_ = 0;  // the slot's generation while registered
  int layer_ = 0;
  uint64_t syncedVersion_ = 0;  // transform version the shape was last checked against
  // Pose relative to the body and scale the fixtures were built with.
  Vec2 builtRelPos_{};
  float builtRelRot_ = 0;
  Vec2 builtScale_{1, 1};
  bool shapeError_ = false;  // an error was logged for the current fields
  bool liquid_ = false;      // in the liquid grid
  bool gridOnly_ = false;    // a particle trigger: in the grid only, no Box2D fixture
};

}  // namespace engine

#pragma once
// The 2D physics service of one world: owns the Box2D world, mirrors the Rigidbody2D,
// Collider2D and Joint2D components into it, steps it at the fixed step and delivers the
// contacts afterwards, answers ray, shape and overlap queries, and lists collider outlines
// for the debug overlay.
//
// Contacts are delivered after each step in a fixed order: trigger enters, trigger stays
// (every step while overlapping), trigger exits, then collision enters, stays and exits;
// within each group by the colliders' registration slots. Each goes to the components on the
// collider's object and on its body's object. Two liquid particles in solid contact get no
// collision stays (see CircleCollider2D::liquidParticle). Callbacks may destroy or deactivate
// anything: a contact whose collider left the simulation during delivery is skipped.

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/DebugShape.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;
class b2Joint;
class b2Shape;

namespace engine {

class World;
class Collider2D;
class Rigidbody2D;
class Joint2D;
class LiquidGrid;
struct LiquidGridChanges;
struct LiquidGridObstacle;

// Every layer except "Ignore Raycast" (layer 2): what queries test unless told otherwise.
constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << 2);
constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld : public Subsystem {
 public:
  // Reads data/project/physics.json from the world's data folder when it exists (a bad file
  // is logged and the defaults are used).
  explicit PhysicsWorld(World& world);
  PhysicsWorld(World& world, PhysicsSettings settings);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Of(World& world);

  World& world() const { return world_; }
  const PhysicsSettings& settings() const { return settings_; }
  Vec2 gravity() const { return settings_.gravity; }
  void SetGravity(Vec2 g);
  bool queriesHitTriggers() const { return settings_.queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) {
    if (settings_.queriesHitTriggers != hit) ++queryEpoch_;
    settings_.queriesHitTriggers = hit;
  }
  // The collision matrix; changes take effect at the next step.
  bool GetIgnoreLayerCollision(int a, int b) const { return !settings_.matrix.Collides(a, b); }
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  // Mask of the layers that `layer` collides with.
  LayerMask GetLayerCollisionMask(int layer) const { return settings_.matrix.Row(layer); }

  // ---- frame loop ----
  void PhysicsStep(World& world, float dt) override;
  // Moves bodies and shapes to where game code put their transforms (done before each step).
  void SyncTransforms();

  // ---- queries (triggers included when queriesHitTriggers) ----
  // A ray from `origin` along `direction` (any length; zero tests the point itself) for
  // `distance`. A ray that starts inside a collider hits it at the origin, distance 0.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                       LayerMask layerMask = kDefaultRaycastLayers) const;
  // Every collider the ray meets, nearest first.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                       float distance = kInfiniteDistance,
                                       LayerMask layerMask = kDefaultRaycastLayers) const;
  RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask layerMask = kDefaultRaycastLayers) const;
  // A circle or box swept from `origin` along `direction`; `angle` in degrees.
  RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction,
                          float distance = kInfiniteDistance,
                          LayerMask layerMask = kDefaultRaycastLayers) const;
  std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                          float distance = kInfiniteDistance,
                                          LayerMask layerMask = kDefaultRaycastLayers) const;
  RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                       float distance = kInfiniteDistance,
                       LayerMask layerMask = kDefaultRaycastLayers) const;
  std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                       float distance = kInfiniteDistance,
                                       LayerMask layerMask = kDefaultRaycastLayers) const;
  // Colliders at a point, in a circle or in a box (`angle` in degrees), in slot order (stable
  // from run to run).
  Collider2D* OverlapPoint(Vec2 point, LayerMask layerMask = kDefaultRaycastLayers) const;
  std::vector<Collider2D*> OverlapPointAll(Vec2 point,
                                           LayerMask layerMask = kDefaultRaycastLayers) const;
  Collider2D* OverlapCircle(Vec2 center, float radius,
                            LayerMask layerMask = kDefaultRaycastLayers) const;
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                            LayerMask layerMask = kDefaultRaycastLayers) const;
  Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                         LayerMask layerMask = kDefaultRaycastLayers) const;
  std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                         LayerMask layerMask = kDefaultRaycastLayers) const;

  // ---- answers kept between frames ----
  // A caller that asks the same question every frame (the rays of a fan) may keep its last
  // answer while nothing the question could see has changed. `Now()` names the physics as it
  // is; `MotionSince` lists the boxes that bodies with a collider on `mask` swept (or were
  // moved through by game code) since that stamp, where they touch the box [lo, hi]. It
  // returns false when it cannot say and everything must count as changed: a collider was
  // built, removed or refiltered since, a query setting changed, the stamp is older than the
  // kept history, or the mask sees liquid triggers (they move without boxes of their own).
  // Boxes are Box2D's fixture boxes: they hold every shape as it was before and after.
  struct Stamp {
    uint64_t epoch = 0;   // colliders built, removed or refiltered, query settings changed
    uint64_t motion = 0;  // motion boxes noted so far
  };
  struct MovedBox {
    Vec2 lo, hi;
    LayerMask layers = 0;          // the layers of the colliders on the body that moved
    const b2Body* body = nullptr;  // which body (for RaycastAmong, BodyKeyOf)
  };
  Stamp Now() const { return {queryEpoch_, motionBase_ + motion_.size()}; }
  bool MotionSince(const Stamp& since, Vec2 lo, Vec2 hi, LayerMask mask,
                   std::vector<MovedBox>& out) const;
  // The first hit of a ray among the colliders of `bodies` only: what Raycast would answer if
  // they were all there is (a caller that knows nothing else changed along the ray).
  RaycastHit2D RaycastAmong(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                            const std::vector<const b2Body*>& bodies) const;
  // The body a collider is simulated on, as MovedBox names it.
  const b2Body* BodyKeyOf(const Collider2D& c) const { return BodyOf(c); }

  // ---- debug overlay ----
  bool debugDraw() const { return debugDraw_; }
  void SetDebugDraw(bool on) { debugDraw_ = on; }
  // Outlines of every simulated collider and joint, in world units.
  std::vector<DebugShape> DebugShapes() const;

  // ---- diagnostics ----
  b2World& box2d() { return *b2_; }
  size_t bodyCount() const { return bodies_.size(); }
  size_t colliderCount() const { return colliderCount_; }
  // Particle pairs the liquid grid found overlapping in the last step.
  size_t liquidPairCount() const;
  // Seconds of wall clock spent so far in the simulation itself (transform sync, Box2D step,
  // write-back), and in delivering contacts to game code: benchmarks split a frame with them.
  double simulationSeconds() const { return simulationSeconds_; }
  double contactSeconds() const { return contactSeconds_; }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Joint2D;
  class Listener;
  class Filter;

  // What a contact pair is: two colliders (a in the lower slot), the slot generations they
  // had when the pair began, and whether it is a trigger pair.
  struct Pair {
    uint64_t key = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    uint32_t genA = 0, genB = 0;
    bool trigger = false;
    bool liquids = false;          // two liquid particles resting on each other: no stays
    int fixtureContacts = 0;       // Box2D contacts touching between their fixtures
    b2Contact* contact = nullptr;  // one of them, for stay details
    int64_t bornStep = 0;          // the step whose enter it was (no stay that step)
  };
  struct Event {
    enum class Kind { Enter, Stay, Exit };
    Kind kind = Kind::Enter;
    bool trigger = false;
    uint64_t key = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    uint32_t genA = 0, genB = 0;
    // Collision details from a's side (b is "the other").
    Vec2 relativeVelocity;
    int contactCount = 0;
    ContactPoint2D contacts[2];
    b2Contact* contact = nullptr;  // stays: details are read when delivered
  };
  // A contact ended while a collider left the simulation; delivered at the next step to
  // whichever side is still alive.
  struct DepartedExit {
    Ref<Collider2D> a, b;
    bool trigger = false;
    Vec2 relativeVelocity;
  };

  // ---- registration (called by the components) ----
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void RebuildCollider(Collider2D& c);
  void RefilterCollider(Collider2D& c);
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j);
  void TryCreateJoint(Joint2D& j);
  void RetryJoints();

  Rigidbody2D* FindBodyFor(const Collider2D& c) const;
  b2Body* BodyOf(const Collider2D& c) const;
  void BuildFixtures(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  void WakeTouching(b2Body* body);
  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  void WriteBack();
  bool IsLive(const Collider2D* c, uint32_t slot, uint32_t gen) const {
    return slot < slots_.size() && slots_[slot].collider == c && slots_[slot].generation == gen;
  }
  bool AreTouching(const Collider2D& a, const Collider2D& b) const;

  // ---- contacts ----
  static uint64_t PairKey(uint32_t slotA, uint32_t slotB) {
    return (uint64_t(slotA) << 32) | slotB;
  }
  // A collider is being destroyed: the other side of each contact it ended hears the exit now,
  // while the leaving collider can still be named (a bullet that blows itself up inside a
  // balloon's trigger must still be heard leaving it).
  void DeliverExitsOfDestroyed(Collider2D& leaving);
  void OnBeginContact(b2Contact* contact);
  void OnEndContact(b2Contact* contact);
  void DeliverContacts();
  // The event of a contact pair or a liquid pair: who, which generations, trigger or not.
  template <class P>
  static Event EventOf(const P& p, Event::Kind kind, bool trigger);
  void Deliver(const Event& e);
  void DeliverDeparted(const DepartedExit& d);
  void DeliverStay(const Pair& p);
  void DeliverTriggerStay(Collider2D* a, Collider2D* b, uint64_t key, uint32_t genA, uint32_t genB);
  Collision2D MakeCollision(const Event& e, bool fromA) const;
  void FillDetails(Event& e, b2Contact* contact, bool flipped) const;
  b2Contact* FindContact(const Pair& p) const;

  // ---- queries ----
  bool PassesQuery(const Collider2D* c, LayerMask mask) const;
  // Each query fills `out` (cleared first), so single answers come from the scratch buffers
  // below and a frame of queries allocates nothing once they have grown.
  void CastShape(const b2Shape& shape, Vec2 origin, float angleRad, Vec2 direction, float distance,
                 LayerMask mask, std::vector<RaycastHit2D>& out) const;
  void OverlapShape(const b2Shape& shape, Vec2 center, float angleRad, LayerMask mask,
                    std::vector<Collider2D*>& out) const;
  void OverlapPointInto(Vec2 point, LayerMask mask, std::vector<Collider2D*>& out) const;
  void RayQuery(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool firstOnly,
                std::vector<RaycastHit2D>& out) const;
  mutable std::vector<b2Fixture*> foundScratch_;       // fixtures of a Box2D AABB query
  mutable std::vector<RaycastHit2D> hitScratch_;       // Raycast, CircleCast, BoxCast
  mutable std::vector<Collider2D*> overlapScratch_;    // OverlapPoint, OverlapCircle, OverlapBox
  mutable std::vector<Collider2D*> rayOriginScratch_;  // colliders at a ray's origin
  mutable std::vector<RaycastHit2D> rayHitScratch_;    // what a ray met, in tree order

  World& world_;
  PhysicsSettings settings_;
  std::unique_ptr<b2World> b2_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<LiquidGrid> grid_;
  b2Body* ground_ = nullptr;  // static anchor for joints to the world and frozen axes

  std::vector<Rigidbody2D*> bodies_;
  struct Slot {
    Collider2D* collider = nullptr;
    uint32_t generation = 1;
    bool liquid = false;  // the collider is in the liquid grid (copied here for step loops)
  };
  std::vector<Slot> slots_;
  uint64_t fixtureEpoch_ = 0;  // bumped whenever a fixture is built or destroyed
  // What queries could see changing, for callers that keep answers (see MotionSince).
  uint64_t queryEpoch_ = 1;
  // Motion is noted only while someone asks for it: a world whose callers keep no answers
  // (a liquid level's hundreds of bodies) pays nothing.
  mutable bool noteMotion_ = false;
  mutable int64_t lastMotionQuery_ = 0;   // the step of the last MotionSince
  mutable std::vector<MovedBox> motion_;  // the latest motion boxes, oldest first
  mutable uint64_t motionBase_ = 0;       // how many were dropped from the front
  struct BodyBefore {
    MovedBox box;
    bool awake = false, hasBox = false;
  };
  std::vector<BodyBefore> beforeStep_;  // per body, for the step being taken
  // The box of all of a body's fixtures (false: it has none).
  static bool FixtureBox(const b2Body* body, MovedBox& box);
  void NoteMotion(const MovedBox& box);
  void NoteMotion(b2Body* body, LayerMask layers);
  static LayerMask LayersOf(const Rigidbody2D& rb);
  std::vector<uint32_t> freeSlots_;
  size_t colliderCount_ = 0;
  std::vector<Joint2D*> joints_;
  bool jointsPending_ = false;

  std::vector<Pair> pairs_;        // Box2D pairs touching now, sorted by key
  std::vector<Event> stepEvents_;  // enters and exits recorded during the step
  std::vector<DepartedExit> departed_;
  // What DeliverContacts is working through, kept between steps for their capacity.
  std::vector<Event> dueEvents_;
  std::vector<DepartedExit> dueDeparted_;
  std::vector<Event> dueEnters_[2], dueExits_[2];
  std::vector<Pair> staySnapshot_;  // reused buffers
  std::unique_ptr<LiquidGridChanges> gridChanges_;
  std::vector<LiquidGridObstacle> obstacles_;
  int64_t stepIndex_ = 0;
  bool inStep_ = false;
  bool delivering_ = false;
  bool debugDraw_ = false;
  float lastDt_ = 0.02f;
  double simulationSeconds_ = 0, contactSeconds_ = 0;
  // Scripted moves of this step and the velocities to give back afterwards (kept for capacity).
  struct SavedMotion {
    Rigidbody2D* rb;
    Vec2 v;
    float w;
  };
  std::vector<SavedMotion> moved_;
};

}  // namespace engine

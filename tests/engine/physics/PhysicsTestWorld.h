#pragma once
// A tiny world with the physics service and helpers to place bodies and colliders, and a
// component that writes every contact callback it hears into a journal.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {

// Writes "Event:otherName" lines (e.g. "TriggerEnter:Zone") into a shared journal.
class ContactJournal : public engine::Component {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string prefix;  // put before each line, to tell listeners apart
  engine::Collision2D lastCollision;
  std::function<void(const std::string&)> onEvent;

  void Note(const std::string& what, engine::Collider2D& other);
  void OnTriggerEnter2D(engine::Collider2D& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { Note("TriggerStay", other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    lastCollision = c;
    Note("CollisionEnter", *c.collider);
  }
  void OnCollisionStay2D(const engine::Collision2D& c) override {
    Note("CollisionStay", *c.collider);
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override {
    Note("CollisionExit", *c.collider);
  }
};

class PhysicsTestWorld {
 public:
  explicit PhysicsTestWorld(engine::PhysicsSettings settings = {});

  engine::World& world() { return *world_; }
  engine::PhysicsWorld& physics() { return *physics_; }

  // A static box collider (no body).
  engine::GameObject& StaticBox(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                int layer = 0);
  // A body with one collider, dynamic unless told otherwise.
  engine::GameObject& DynamicBox(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                 int layer = 0);
  engine::GameObject& DynamicCircle(const std::string& name, engine::Vec2 pos, float radius,
                                    int layer = 0);
  ContactJournal& Listen(engine::GameObject& go, std::vector<std::string>& journal,
                         std::string prefix = {});

  // Runs fixed steps (one per call of the frame loop, frames of exactly one fixed step).
  void Steps(int n);

 private:
  std::unique_ptr<engine::World> world_;
  engine::PhysicsWorld* physics_ = nullptr;
};

// Lines of `journal` that start with `what`.
std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& what);

}  // namespace physicstest

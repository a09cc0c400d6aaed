/*
 * Builds a World with a PhysicsWorld in it, fills it with bodies and colliders, and advances it by
 * fixed steps. Contact callbacks raised while stepping reach Note, which appends lines to a vector
 * the caller owns, and Only then picks out the lines a test cares about. Listeners hold that
 * vector by pointer, so it must stay alive while they can still hear events.
 */
#include "PhysicsTestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"

using namespace engine;

namespace physicstest {

// With prefix "P1 " a line reads "P1 TriggerEnter:P2". It is stored before onEvent runs, so a
// handler already finds its own event in the journal.
void ContactJournal::Note(const std::string& what, Collider2D& other) {
  std::string line = prefix + what + ":" + other.gameObject().name();
  if (journal) journal->push_back(line);
  if (onEvent) onEvent(what);
}

PhysicsTestWorld::PhysicsTestWorld(PhysicsSettings settings) {
  WorldOptions o;
  o.headlessFrameSeconds = 0.02f;
  world_ = std::make_unique<World>(o);
  RegisterPhysicsComponents(world_->registry());
  physics_ = &world_->AddSystem<PhysicsWorld>(*world_, std::move(settings));
}

GameObject& PhysicsTestWorld::StaticBox(const std::string& name, Vec2 pos, Vec2 size, int layer) {
  GameObject& go = world_->CreateGameObject(name);
  go.SetLayer(layer);
  go.transform().SetPosition(pos);
  go.AddComponent<BoxCollider2D>().SetSize(size);
  return go;
}

GameObject& PhysicsTestWorld::DynamicBox(const std::string& name, Vec2 pos, Vec2 size, int layer) {
  GameObject& go = world_->CreateGameObject(name);
  go.SetLayer(layer);
  go.transform().SetPosition(pos);
  // The body goes on before the collider, which therefore joins an object that already has one.
  go.AddComponent<Rigidbody2D>();
  go.AddComponent<BoxCollider2D>().SetSize(size);
  return go;
}

GameObject& PhysicsTestWorld::DynamicCircle(const std::string& name, Vec2 pos, float radius,
                                            int layer) {
  GameObject& go = world_->CreateGameObject(name);
  go.SetLayer(layer);
  go.transform().SetPosition(pos);
  go.AddComponent<Rigidbody2D>();
  go.AddComponent<CircleCollider2D>().SetRadius(radius);
  return go;
}

ContactJournal& PhysicsTestWorld::Listen(GameObject& go, std::vector<std::string>& journal,
                                         std::string prefix) {
  auto& j = go.AddComponent<ContactJournal>();
  j.journal = &journal;
  j.prefix = std::move(prefix);
  return j;
}

void PhysicsTestWorld::Steps(int n) {
  for (int i = 0; i < n; ++i) world_->Step(world_->time().fixedDeltaTime);
}

// Keeps journal order, and an empty `what` matches every line. End a listener's prefix with a
// space, or "P1" also picks up "P10".
std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& what) {
  std::vector<std::string> out;
  for (auto& l : journal)
    if (l.rfind(what, 0) == 0) out.push_back(l);
  return out;
}

}  // namespace physicstest

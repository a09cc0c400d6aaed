#include "modes/balloon/Rocket.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/balloon/BallonBoom.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/EnemyBase.h"
#include "modes/balloon/HazardRules.h"
#include "modes/balloon/SimpleBalloon.h"
#include "modes/balloon/Vanilator.h"

namespace game::balloon {

namespace {
engine::Vec2 PointerOnScreen(engine::World& world) {
  auto* input = world.Get<engine::Input>();
  return input ? input->mousePosition() : engine::Vec2{};
}
}  // namespace

void Rocket::Start() {
  ItemController::Start();
  // Waiting on its rail it is held where it was placed (so from Start, once it is there);
  // launched, it moves freely but never turns.
  if (auto* body = GetComponent<engine::Rigidbody2D>(); body && !fired)
    body->SetConstraints(true, true, true);
}

void Rocket::PointerDownHandle() {
  pressed_ = true;
  posTouch = PointerOnScreen(world());
}

void Rocket::PointerUpHandle() {
  // Every item hears every release: only one that began on this arrow may launch it.
  bool wasPressed = pressed_;
  pressed_ = false;
  if (!wasPressed || !TouchFire || fired) return;
  if (engine::Vec2::Distance(PointerOnScreen(world()), posTouch) >= kTapSlop) return;
  PlaySound("ShootFireArrow");
  FinishTutorial();
  fire();
  Buzz(world(), 10);
}

void Rocket::OnLevelMessage(LevelMessage message) {
  if (message == LevelMessage::Fire) fire();
}

void Rocket::fire() {
  if (fired) return;
  fired = true;
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetConstraints(false, false, true);
}

engine::Vec2 Rocket::LocalDirection() const {
  switch (directionFire) {
    case DirectionFire::Top:
      return {0, 1};
    case DirectionFire::Down:
      return {0, -1};
    case DirectionFire::Left:
      return {-1, 0};
    case DirectionFire::Right:
      return {1, 0};
  }
  return {0, 1};
}

void Rocket::Update() {
  if (fired) Fly();
  if (!gameObject().IsDestroying()) Proximity();
}

void Rocket::Fly() {
  // A launched arrow lives `timeLeft` seconds of flight.
  float dt = world().time().deltaTime;
  timeLeft -= dt;
  if (timeLeft < 0) return gameObject().Destroy();
  // Driven through its body so walls and stones stop it; the speed is what this frame's move
  // along its own axis would be, and it grows by one every frame.
  engine::Vec2 direction = transform().TransformDirection(LocalDirection()).Normalized();
  if (auto* body = GetComponent<engine::Rigidbody2D>())
    body->SetVelocity(direction * spd);
  else
    transform().Translate(direction * (spd * dt));
  spd += 1;
}

float Rocket::PushAt(float distance) const {
  return Power * 100 * std::max(0.0f, 1 - distance / kPushFalloff);
}

void Rocket::Proximity() {
  auto* physics = world().Get<engine::PhysicsWorld>();
  if (!physics) return;
  engine::Vec2 at = transform().position();
  auto* ownBody = GetComponent<engine::Rigidbody2D>();
  std::vector<engine::Rigidbody2D*> bodies;
  bool balloonInReach = false;
  for (engine::Collider2D* c : physics->OverlapCircleAll(at, distanceToBomb)) {
    if (c->gameObject().CompareTag("Player") && c->gameObject().GetComponent<Balloon>())
      balloonInReach = true;
    engine::Rigidbody2D* body = c->attachedRigidbody();
    if (body && body != ownBody && std::find(bodies.begin(), bodies.end(), body) == bodies.end())
      bodies.push_back(body);
  }
  for (engine::Rigidbody2D* body : bodies) {
    engine::Vec2 away = body->position() - at;
    float distance = away.Length();
    // Given in the body's own axes, as the level rules have it: a turned body is pushed
    // along its turned axes, not straight away from the arrow.
    engine::Vec2 push = away.Normalized() * PushAt(distance);
    body->AddForce(push.Rotated(body->rotation()));
  }
  // Every ray below stays inside the circle just searched (same layers, same triggers), and a
  // ray does nothing but pop a player's balloon it meets. With no such balloon in the circle,
  // no ray can do anything, so the casts are skipped: an armed level pays for them only while
  // the balloon is within an arrow's reach.
  if (!balloonInReach) return;
  // The angles step by 5 radians, as the level rules have it, so the rays land all round the
  // arrow in an uneven spray rather than a sweep. Rays start inside the arrow's own collider
  // (queries report colliders they start in): each ray stops at the first thing not the arrow.
  for (int i = 1; i <= kProximityRays; ++i) {
    float a = 5.0f * static_cast<float>(i);
    for (const engine::RaycastHit2D& hit :
         physics->RaycastAll(at, {std::cos(a), std::sin(a)}, distanceToBomb)) {
      engine::GameObject* go = hit.gameObject();
      if (!go || go == &gameObject()) continue;
      if (go->CompareTag("Player"))
        if (auto* balloon = go->GetComponent<Balloon>()) balloon->Death();
      break;
    }
  }
}

void Rocket::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!fired || gameObject().IsDestroying()) return;
  engine::GameObject& other = collision.gameObject();
  engine::Vec2 there = other.transform().position();
  if (auto* balloon = other.GetComponent<Balloon>()) return balloon->Death();
  if (auto* load = other.GetComponent<BallonBoom>()) return load->Death();
  if (other.GetComponent<SimpleBalloon>() || other.CompareTag("bullet")) return;
  if (other.CompareTag("Stone") || other.CompareTag("spike") || other.CompareTag("enemy")) {
    other.Destroy();
    return Explode(there);
  }
  engine::Transform* parent = other.transform().parent();
  if (parent && parent->gameObject().CompareTag("Vanilator")) {
    if (auto* vent = parent->gameObject().GetComponent<Vanilator>()) vent->setFan(2);
    return Explode(there);
  }
  Explode(transform().position());
}

void Rocket::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!fired || gameObject().IsDestroying()) return;
  engine::GameObject& go = other.gameObject();
  if (!go.CompareTag("enemy")) return;
  if (auto* enemy = go.GetComponent<EnemyBase>())
    enemy->DestroyEnemy();
  else
    go.SetActive(false);
  Explode(go.transform().position());
}

void Rocket::Explode(engine::Vec2 at) {
  Buzz(world(), 10);
  SpawnEffect(world(), deathEffect, at);
  PlaySound("FireArrowBoom");
  gameObject().Destroy();
}

}  // namespace game::balloon

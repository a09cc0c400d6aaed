/*
 * Takes a bomb from pickup to blast. A collision with a prisoner leads to Activation, which
 * attaches the bomb and starts the Fuse routine; Fuse ends in Explode, which frees the carrier,
 * breaks what is in range and sends other bombs to ExplosionDirectly. Both endings check and set
 * exploded_, so a bomb bursts once, whichever comes first.
 */
#include "modes/escape/Bomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/escape/BoxBreak.h"
#include "modes/escape/GroundBreak.h"
#include "modes/escape/LevelEffects.h"
#include "modes/escape/PrisonMovement.h"

namespace game::escape {

namespace {

// A collider can belong to a body on another object, so the body's object is preferred for
// component lookups; a collider without a body answers for itself.
engine::GameObject* BodyObject(engine::Collider2D& c) {
  if (engine::GameObject* body = c.attachedBodyObject()) return body;
  return &c.gameObject();
}

}  // namespace

// Stops at the first unknown layer name and reports its position, such as layerBombExplosion/1 for
// the second entry.
bool Bomb::CheckReferences(std::string& field, std::string& message) const {
  for (size_t i = 0; i < layerBombExplosion.size(); ++i) {
    if (world().layers().NameToLayer(layerBombExplosion[i]) >= 0) continue;
    field = "layerBombExplosion/" + std::to_string(i);
    message = "no layer \"" + layerBombExplosion[i] + "\" in data/project/layers.json";
    return false;
  }
  return true;
}

void Bomb::Awake() {
  if (!rigid2D) rigid2D = gameObject().GetComponent<engine::Rigidbody2D>();
}

void Bomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.collider) return;
  engine::GameObject* other = BodyObject(*collision.collider);
  if (auto* player = other->GetComponent<PrisonMovement>()) Activation(*player);
}

void Bomb::Activation(PrisonMovement& player) {
  // activation stays true after pickup, so a second prisoner touching a carried bomb changes
  // nothing.
  if (activation || exploded_ || player.isCarrying || player.dead() || player.IsCaptive()) return;
  activation = true;
  carrier_ = &player;
  if (auto* rb = rigid2D.Get()) {
    rb->SetVelocity({0, 0});
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
  if (auto* anchor = player.anchorBomb.Get()) {
    transform().SetParent(anchor, false);
    transform().SetLocalPosition({0, 0});
  }
  PlayShot(world(), "BombFiring");
  player.CarryBomb();
  if (auto* fuse = vfx_loop.Get()) fuse->Play();
  StartRoutine("Fuse", Fuse());
}

engine::Routine Bomb::Fuse() {
  co_await engine::Wait::Seconds(duration);
  Explode();
}

void Bomb::Release() {
  // The carrier may have been destroyed or have stopped carrying by now, so both are checked
  // before ExitBomb.
  if (PrisonMovement* p = carrier_.Get(); p && p->isCarrying) p->ExitBomb();
  carrier_.Reset();
}

void Bomb::Explode() {
  if (exploded_) return;
  exploded_ = true;
  Vibrate(world(), 10);
  if (auto* fuse = vfx_loop.Get()) fuse->Stop();
  engine::Vec2 at = transform().position();
  SpawnEffect(world(), vfx_explosion, at);
  Release();
  PlayShot(world(), "BombExplode");
  Vibrate(world(), 5);
  if (auto* physics = world().Get<engine::PhysicsWorld>()) {
    // One bit per known layer: layers 3 and 5 give 8 + 32 = 40. Unknown names add nothing.
    engine::LayerMask mask = 0;
    for (const std::string& name : layerBombExplosion)
      if (int layer = world().layers().NameToLayer(name); layer >= 0)
        mask |= engine::LayerMask{1} << layer;
    for (engine::Collider2D* c : physics->OverlapCircleAll(at, radius, mask)) {
      engine::GameObject* go = BodyObject(*c);
      // An earlier pass of this loop may already have destroyed the object, for instance when it
      // has several colliders in range.
      if (go == &gameObject() || go->IsDestroying()) continue;
      if (auto* ground = go->GetComponent<GroundBreak>()) ground->Break();
      if (auto* box = go->GetComponent<BoxBreak>()) box->Break();
      if (auto* bomb = go->GetComponent<Bomb>()) bomb->ExplosionDirectly();
    }
  }
  gameObject().Destroy();
}

void Bomb::ExplosionDirectly() {
  if (exploded_) return;
  exploded_ = true;
  StopRoutine("Fuse");
  if (auto* fuse = vfx_loop.Get()) fuse->Stop();
  SpawnEffect(world(), vfx_explosion, transform().position());
  PlayShot(world(), "BombExplode");
  Vibrate(world(), 5);
  // A carried bomb set off by another blast still lets its carrier go, or it would stand
  // frozen holding nothing for the rest of the level.
  Release();
  gameObject().Destroy();
}

}  // namespace game::escape

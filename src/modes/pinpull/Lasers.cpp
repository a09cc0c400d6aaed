/*
 * Connects two kinds of laser to the same killing rule, LaserHit. Beam lasers report hits through
 * onHit, which LaserDetectPinPull connects, while the other components merely switch the beam on
 * and off. LaserPinPull needs no beam: it casts a ray on each update, draws the line to the hit
 * point and passes the collider on itself.
 */
#include "modes/pinpull/Lasers.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/kit/BeamLaser.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "modes/pinpull/LayerNames.h"
#include "modes/pinpull/Victims.h"

namespace game::pinpull {

namespace {
// What a laser does to what it meets: the hero dies by laser, and so does an enemy among
// `enemyTags`.
void LaserHit(engine::World& world, engine::Collider2D& hit, bool pets) {
  // `pets` decides whether objects tagged "Pet" can die: beam lasers pass true, the line laser
  // false.
  engine::GameObject& go = hit.gameObject();
  if (go.CompareTag("Pet") && !pets) return;
  KillWhatItIs(world, hit, TypeCharacterPinPullDie::Laser, TypeEnemyPinPullDie::Laser);
}

void MissingField(engine::Component& c, const char* type, const char* field) {
  engine::Debug::LogError(std::string(type) + " on " + c.gameObject().name() + ": \"" + field +
                          "\" is not set; the laser does nothing");
}
}  // namespace

engine::BeamLaser* BeamOf(engine::GameObject* go) {
  return go ? go->GetComponentInChildren<engine::BeamLaser>(true) : nullptr;
}

void LaserDetectPinPull::Awake() {
  engine::BeamLaser* beam = allLasersInScene.Get();
  if (!beam) return MissingField(*this, "LaserDetectPinPull", "allLasersInScene");
  engine::World* w = &world();
  // The handler captures the world and not this component, and it is connected before TurnOn() so
  // that hits from the first moment of the beam are reported.
  beam->onHit.Connect([w](engine::Collider2D& hit, engine::Vec2) { LaserHit(*w, hit, true); },
                      LifetimeToken());
  beam->TurnOn();
}

void AutoLaserPinPull::Start() {
  engine::BeamLaser* beam = BeamOf(Laser.Get());
  if (!beam) return MissingField(*this, "AutoLaserPinPull", "Laser");
  beam->TurnOff();
  StartRoutine("Blink", Blink(true));
}

engine::Routine AutoLaserPinPull::Blink(bool firstDelay) {
  // With timeDelay 1, time1 2 and time2 3, the beam goes on at 1 s, off at 3 s and on again at 6
  // s. It is looked up anew after each wait, so no raw pointer is kept while the routine is
  // suspended.
  if (firstDelay) {
    co_await engine::Wait::Seconds(timeDelay);
    if (auto* beam = BeamOf(Laser.Get())) beam->TurnOn();
  }
  while (true) {
    co_await engine::Wait::Seconds(time1);
    if (auto* beam = BeamOf(Laser.Get())) beam->TurnOff();
    co_await engine::Wait::Seconds(time2);
    if (auto* beam = BeamOf(Laser.Get())) beam->TurnOn();
  }
}

void AutoLaserPinPull::StopAuto() {
  StopRoutine("Blink");
  if (auto* beam = BeamOf(Laser.Get())) beam->TurnOff();
}

void AutoLaserPinPull::PlayAuto() {
  StopRoutine("Blink");
  StartRoutine("Blink", Blink(false));
}

void LaserAutoShoot::Start() {
  if (auto* beam = BeamOf(Laser.Get()))
    beam->TurnOff();
  else
    MissingField(*this, "LaserAutoShoot", "Laser");
}

void LaserAutoShoot::OnTriggerEnter2D(engine::Collider2D& other) {
  // Other colliders leave the beam as it is, and nothing in this class switches it off again after
  // Start().
  if (!other.gameObject().CompareTag("HoldItem")) return;
  if (auto* beam = BeamOf(Laser.Get())) beam->TurnOn();
}

engine::Vec2 LaserPinPull::Direction() const {
  // Exactly (0, 0) means "not set". Any other length will do, because Update() normalizes the
  // result before casting.
  if (directVector.x != 0 || directVector.y != 0) return directVector;
  return transform().right();
}

void LaserPinPull::Start() {
  mask_ = MaskOf(world(), layerMaskBlockLaser);
  if (!pointStart) return MissingField(*this, "LaserPinPull", "pointStart");
  if (lineRenderer) {
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, pointStart->position());
    lineRenderer->SetPosition(1, pointStart->position());
  }
}

void LaserPinPull::Update() {
  auto* physics = engine::PhysicsWorld::Of(world());
  if (!pointStart || !physics) return;
  engine::Vec2 from = pointStart->position();
  if (lineRenderer) lineRenderer->SetPosition(0, from);
  engine::RaycastHit2D hit = physics->Raycast(from, Direction().Normalized(), kReach, mask_);
  if (!hit) return;  // the line keeps its last end point
  if (lineRenderer) lineRenderer->SetPosition(1, hit.point);
  // A pet on a blocking layer still stops the ray and ends the line, but is not killed.
  if (hit.collider && !hit.gameObject()->CompareTag("Pet")) LaserHit(world(), *hit.collider, false);
}

}  // namespace game::pinpull

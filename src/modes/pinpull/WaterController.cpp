/*
 * Handles a water particle's contacts: stone or lava hardens it, an electric neighbour charges it,
 * and a charged particle kills the hero or enemy it overlaps. The checks run in that order on each
 * trigger-stay call, so hardening ends the particle's part in the other two.
 */
#include "modes/pinpull/WaterController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/pinpull/Victims.h"

namespace game::pinpull {

void WaterController::OnTriggerStay2D(engine::Collider2D& other) {
  if (isStone()) return;
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Stone") || go.CompareTag("Larva")) {
    ChangeStone();
    return;
  }
  // Electricity spreads through the water: an electrified particle's check shape carries the
  // tag "Electric".
  if (go.CompareTag("Electric")) Electrify();
  if (!isElectric) return;
  if (CharacterPinPullBase* hero = HeroOf(other)) {
    KillHero(world(), *hero, TypeCharacterPinPullDie::Elec, "ElectricBoom");
  } else if (EnemyPinPullBase* enemy = EnemyOf(other); enemy && enemy->CanAim()) {
    // KillEnemy makes the same CanAim check, but the blast comes before it, so without the test
    // above a dead enemy would get a new blast on each call.
    SpawnEffect(world(), engine::PoolKind::ElectricBlast,
                enemy->transform().position() + engine::Vec2{0, kBlastRaise}, 0.8f, 3.0f);
    KillEnemy(world(), *enemy, TypeEnemyPinPullDie::Elec, "ElectricBoom");
  }
}

void WaterController::Electrify() {
  // Stay calls repeat while shapes overlap; this lets the effect be created just once.
  if (isElectric || isStone()) return;
  isElectric = true;
  if (colliderCheck) colliderCheck->gameObject().SetTag("Electric");
  if (electric.empty()) return;
  if (engine::GameObject* fx = world().Instantiate(electric, &transform())) {
    fx->transform().SetLocalPosition({0, 0});
    fx->transform().SetLocalRotation(0);
    fx->transform().SetLocalScale({kElectricScale, kElectricScale});
    fx->SetActive(true);
  }
}

void WaterController::OnCollisionEnter2D(const engine::Collision2D& collision) {
  ImpactSound(collision, "WaterHit");
}

void WaterController::SetStatusForChangeStone() {
  Unit::SetStatusForChangeStone();
  ShowStoneLook(waterChildObject.Get(), stoneObject.Get());
}

}  // namespace game::pinpull

/*
 * Settles the race between hero and lava for the key. Whichever comes first deactivates the
 * object, and taken_ keeps a key already picked up from being collected again or lost to lava.
 * LoseTreasureToLava takes any component, so other treasures can share the rule.
 */
#include "modes/pinpull/KeyInGamePinPull.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/pinpull/Victims.h"

namespace game::pinpull {

void LoseTreasureToLava(engine::Component& treasure) {
  auto* game = GamePinPullManager::Instance();
  auto* level = LevelPinPullManager::Instance();
  // CanCheck() keeps lava from killing the hero before play starts or after a result; the sound
  // and the removal below do not depend on it.
  if (game && game->CanCheck() && level && level->charBase) {
    level->charBase->Dead();
    game->Lose();
  }
  Shot(treasure.world(), "WaterBoiling", 1, 0);
  treasure.gameObject().SetActive(false);
}

void KeyInGamePinPull::OnTriggerEnter2D(engine::Collider2D& other) {
  CharacterPinPullBase* hero = HeroOf(other);
  if (!hero || taken_) return;
  // Taken once: it goes with him.
  taken_ = true;
  hero->doneMission = true;
  if (auto* level = LevelPinPullManager::Instance()) level->CheckLevelType(LevelPinPullType::Coin);
  Shot(world(), "CollectKey", 1, 0);
  gameObject().SetActive(false);
}

void KeyInGamePinPull::OnTriggerStay2D(engine::Collider2D& other) {
  if (!taken_ && other.gameObject().CompareTag("Larva")) LoseTreasureToLava(*this);
}

}  // namespace game::pinpull

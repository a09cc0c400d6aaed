/*
 * Parents the hero to the balloon on touch and tweens the balloon to its target point, so he is
 * carried along as its child.
 */
#include "modes/pinpull/BalloonPinPull.h"

#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/pinpull/Victims.h"

namespace game::pinpull {

bool BalloonPinPull::CheckReferences(std::string& field, std::string& message) const {
  if (targetPoint) return true;
  field = "targetPoint";
  message = "a balloon needs a target point to fly to";
  return false;
}

void BalloonPinPull::OnTriggerEnter2D(engine::Collider2D& other) {
  CharacterPinPullBase* hero = HeroOf(other);
  // carrying_ is never cleared, so a balloon takes a hero only once.
  if (!hero || carrying_ || !hero->CanAim()) return;
  carrying_ = true;
  hero->transform().SetParent(&transform(), true);
  hero->StopMove(true);
  // Fly comes after StopMove, whose idle pose it replaces, and turns off gravity so he does not
  // drop away.
  hero->Fly();
  Haptic(world(), 10);
  if (graphic) graphic->SetActive(false);
  if (!targetPoint) return;
  // Being speed-based, a path of 8 units takes 2 s after the 1 s delay.
  engine::tween::Move(transform(), targetPoint->transform().position(), kSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetDelay(kLiftDelay);
}

}  // namespace game::pinpull

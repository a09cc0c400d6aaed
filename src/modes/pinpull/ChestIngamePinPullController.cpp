/*
 * Runs a treasure chest from its tumble through the level to its opening. While it is uncollected,
 * the physics callbacks track whether it falls and the frame update turns it upright. The first
 * accepted touch by the hero stops him, starts his opening animation and schedules the lid for
 * half a second later. The lid then reveals the coins and marks the chest opened, which ends its
 * exposure to lava.
 */
#include "modes/pinpull/ChestIngamePinPullController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/ChestState.h"
#include "modes/pinpull/KeyInGamePinPull.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/pinpull/Victims.h"
#include "shell/CharacterAnimationController.h"

namespace game::pinpull {

namespace {
// The shortest turn from `degrees` to upright, in (-180, 180].
float TurnToUpright(float degrees) {
  // For 270 degrees d becomes -90, so the result is +90: the chest goes on to 360 instead of
  // turning back through 270.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return -d;
}
}  // namespace

void ChestIngamePinPullController::Start() {
  // The coins wait inside until the lid opens.
  if (coins) coins->SetActive(false);
}

void ChestIngamePinPullController::Update() {
  if (!canRotateIfTriggerPlayer || !mainObject || !myBody || myBody->velocity().y > 0) return;
  engine::Transform& t = mainObject->transform();
  // Each frame closes a share of the remaining angle: at 0.02 s that is 0.4, so a tilt of 90
  // degrees drops to 54. The cap at 1 keeps a long frame from swinging past upright.
  float fraction = std::min(1.0f, 20 * time().deltaTime);
  t.SetRotation(t.rotation() + TurnToUpright(t.rotation()) * fraction);
}

void ChestIngamePinPullController::FixedUpdate() {
  if (canCheck && myBody) isFalling = myBody->velocity().y <= -0.1f;
}

void ChestIngamePinPullController::OnTriggerEnter2D(engine::Collider2D& other) {
  CharacterPinPullBase* hero = HeroOf(other);
  if (!hero || collected_ || !hero->CanAim()) return;
  // Set before anything else, so a second collider of the hero cannot schedule another opening.
  collected_ = true;
  engine::tween::Rotate(transform(), 0, 0.2f);
  hero->StopMove(true);
  hero->OpenChest();
  canCheck = false;
  if (myCollider) myCollider->gameObject().SetLayer(kCollectedLayer);
  Invoke("Open", kOpenDelay, [this] { Open(); });
}

void ChestIngamePinPullController::Open() {
  ChestState::Instance().justOpen = true;
  Haptic(world(), 5);
  engine::Ref<ChestIngamePinPullController> self(this);
  auto showCoins = [self] {
    // The animation may outlive the chest, so the callback checks the reference before touching
    // the coins.
    if (self && self->coins) self->coins->SetActive(true);
  };
  if (chestSkeleton)
    chestSkeleton->SetAnimationWithEvent("open", false, 1, showCoins, {});
  else
    showCoins();  // a chest drawn without a skeleton opens at once
  opened = true;
  Shot(world(), "OpenChest", 1, 0);
}

void ChestIngamePinPullController::OnTriggerStay2D(engine::Collider2D& other) {
  if (!opened && other.gameObject().CompareTag("Larva")) LoseTreasureToLava(*this);
}

}  // namespace game::pinpull

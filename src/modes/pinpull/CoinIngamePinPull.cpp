/*
 * Moves a coin to its collector and reports the hero's touch. Touching the hero himself marks his
 * mission done and starts his pickup. The two helper triggers start a flight instead: the range
 * trigger at once, the magnet only after the hero's autoCollectCoin is set. The frame update then
 * carries the coin to the target and hides it on arrival.
 */
#include "modes/pinpull/CoinIngamePinPull.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/CharacterPinPullBase.h"
#include "modes/pinpull/KeyInGamePinPull.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PinPullServices.h"

namespace game::pinpull {

namespace {
CharacterPinPullBase* Hero() {
  auto* level = LevelPinPullManager::Instance();
  return level ? level->charBase.Get() : nullptr;
}
}  // namespace

void CoinIngamePinPull::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Player")) {
    if (auto* hero = go.GetComponentInParent<CharacterPinPullBase>()) {
      hero->doneMission = true;
      hero->CollectCoin();
    }
  } else if (go.CompareTag("Magnet")) {
    // The magnet can be entered repeatedly, so a flight or a wait already under way is left alone.
    if (isMove || IsRoutineRunning("WaitAutoCollect")) return;
    if (auto* parent = go.transform().parent())
      StartRoutine("WaitAutoCollect", WaitAutoCollect(parent));
  } else if (go.CompareTag("GetCoinRange")) {
    if (isMove) return;
    canCollect = true;
    if (auto* parent = go.transform().parent()) FlyTo(*parent);
  }
}

engine::Routine CoinIngamePinPull::WaitAutoCollect(engine::Ref<engine::Transform> target) {
  while (!(Hero() && Hero()->autoCollectCoin)) co_await engine::Wait::NextFrame();
  // The range trigger may have started a flight during the wait, and the target may be gone by
  // now.
  if (target && !isMove) FlyTo(*target);
}

void CoinIngamePinPull::FlyTo(engine::Transform& target) {
  targetMove = &target;
  speed = 3;
  isMove = true;
  // With its colliders off and gravity removed, the coin passes through walls and only Update
  // moves it.
  for (auto* c : gameObject().GetComponentsInChildren<engine::Collider2D>()) c->SetEnabled(false);
  if (auto* body = GetComponent<engine::Rigidbody2D>()) {
    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
  }
}

void CoinIngamePinPull::Update() {
  if (!isMove || !targetMove) return;
  engine::Vec2 to = targetMove->position() + offset;
  engine::Vec2 at = transform().position();
  engine::Vec2 d = to - at;
  float dist = engine::Vec2::Distance(at, to);
  float step = speed * time().deltaTime;
  // At speed 3 and 0.02 s the step is 0.06, a fifth of a distance of 0.3. Snapping when the
  // distance is within the step prevents overshoot and a division by zero.
  transform().SetPosition(dist <= step ? to : at + d * (step / dist));
  CharacterPinPullBase* hero = Hero();
  if (engine::Vec2::Distance(transform().position(), to) <= 0.2f &&
      (canCollect || (hero && hero->autoCollectCoin))) {
    isMove = false;
    gameObject().SetActive(false);
  }
}

void CoinIngamePinPull::OnTriggerStay2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag("Larva")) LoseTreasureToLava(*this);
}

}  // namespace game::pinpull

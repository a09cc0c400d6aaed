/*
 * Moves a balloon between two states, rising and held, and decides which contacts pop it. Start
 * freezes the body and frees it shortly after; from then on the vertical speed is clamped around
 * each physics step. A StopGame trigger leads to Checkpoint, which sets isStop and freezes the
 * body again, and a tap polled in Update leads to Release, which undoes both. Collision and
 * trigger callbacks funnel into Death, where the shield is tested, so no caller has to check it.
 */
#include "modes/balloon/Balloon.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/BrevikManager.h"
#include "modes/balloon/BrevikRevive.h"
#include "modes/balloon/LevelManager.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/UserConfig.h"

namespace game::balloon {

void Balloon::Awake() {
  if (!rb2D) rb2D = GetComponent<engine::Rigidbody2D>();
  // The body's own constraints are saved here because Freeze, first called from Start, overwrites
  // them and Unfreeze has to put them back.
  if (auto* rb = rb2D.Get()) {
    authoredFreezeX_ = rb->freezePositionX;
    authoredFreezeY_ = rb->freezePositionY;
    authoredFreezeRotation_ = rb->freezeRotation;
  }
}

void Balloon::FixedUpdate() { ClampRise(); }

void Balloon::Start() {
  isShield = false;
  StartRoutine("Clamp", ClampAfterEachStep());
  Freeze();
  Invoke("Release", kReleaseDelay, [this] {
    // A balloon that is stopped by the time the delay ends stays frozen, and then only Release
    // frees it.
    if (!isStop) Unfreeze();
  });
  if (auto* h = head.Get()) h->SetAnimation(0, "Mode_Up/idle", true);
  if (!isEnemyBalloon)
    if (auto* bus = world().Get<engine::EventBus>())
      bus->Subscribe(
          EventVariables::ActiveNextRoom, [this](const std::any&) { ShowRoomBanner(); },
          LifetimeToken());
}

void Balloon::Freeze() {
  frozen_ = true;
  if (auto* rb = rb2D.Get()) {
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
    rb->SetConstraints(true, true, true);
  }
}

void Balloon::Unfreeze() {
  frozen_ = false;
  if (auto* rb = rb2D.Get())
    rb->SetConstraints(authoredFreezeX_, authoredFreezeY_, authoredFreezeRotation_);
}

void Balloon::ClampRise() {
  if (isStop) return;
  auto* rb = rb2D.Get();
  if (!rb) return;
  engine::Vec2 v = rb->velocity();
  float vy = v.y < 0 ? 0 : (v.y > kMaxRise ? kMaxRise : v.y);
  if (vy != v.y) rb->SetVelocity({v.x, vy});
}

engine::Routine Balloon::ClampAfterEachStep() {
  // After the step as well as before it, so the speed the step leaves behind is in range too
  // (the lift and the rider's pull act inside the step).
  for (;;) {
    co_await engine::Wait::FixedStep();
    ClampRise();
  }
}

bool Balloon::TappedRig() const {
  auto* input = world().Get<engine::Input>();
  auto* physics = world().Get<engine::PhysicsWorld>();
  // A press that lands on the UI doesn't count, so using a button can't also release the balloon.
  if (!input || !physics || !input->GetMouseButtonDown(0) || input->IsPointerOverUI()) return false;
  auto* gm = GameManager::Instance();
  engine::LayerMask mask = gm ? gm->layerMaskDetechClick : 0;
  for (engine::Collider2D* c : physics->OverlapPointAll(input->pointerWorldPosition(), mask))
    if (c->gameObject().CompareTag("Player")) return true;
  return false;
}

void Balloon::Update() {
  if (isConstraitX) {
    engine::Vec2 p = transform().position();
    if (p.x != 0) transform().SetPosition({0, p.y});
  }
  if (isStop && TappedRig()) Release();
}

void Balloon::Checkpoint() {
  auto& revive = BrevikRevive::Instance();
  revive.posCharacterRevive = transform().position();
  revive.levelPlay = UserConfig::Instance().LevelPlay();
  if (!isEnemyBalloon) Buzz(world(), 10);
  // While isStop is set, OnTriggerEnter2D ignores further StopGame triggers, so one stop can't
  // record a second checkpoint.
  isStop = true;
  Freeze();
  Raise(world(), EventVariables::ShowTutorial);
}

void Balloon::Release() {
  if (auto* stopper = ballStop.Get()) {
    stopper->SetActive(false);
    // Clearing the reference means a later Release skips the stopper and its buzz but still frees
    // the body.
    ballStop = nullptr;
    if (!isEnemyBalloon) Buzz(world(), 10);
  }
  Unfreeze();
  isStop = false;
}

void Balloon::ShowRoomBanner() {
  auto* level = LevelManager::Instance();
  auto* banner = textWin.Get();
  // The last room gets no banner: with 5 rooms, index 3 shows it and index 4 returns here.
  if (!level || !banner || CurrentRoom() >= level->roomCount() - 1) return;
  banner->gameObject().SetActive(true);
  banner->SetAnimation(0, "win" + std::to_string(world().random().Range(1, 7)), false);
}

namespace {
bool PopsOnTouch(const engine::GameObject& other) {
  return other.CompareTag("bullet") || other.CompareTag("spike");
}
float VerticalSpeed(const engine::Collider2D& c) {
  auto* rb = c.attachedRigidbody();
  return rb ? rb->velocity().y : 0;
}
}  // namespace

void Balloon::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject& other = collision.gameObject();
  if (other.CompareTag("PaperBox")) {
    // The shield isn't used up by a hit; within this class only Start clears it.
    isShield = true;
    if (auto* effect = shieldEffect.Get()) effect->SetActive(true);
    PlaySound("ItemShield");
    other.Destroy();
    return;
  }
  if (PopsOnTouch(other) || other.CompareTag("Fire")) return Death();
  if (other.CompareTag("Stone")) {
    // The stone's speed before the impact: the contact's relative velocity is taken before
    // the step resolved it, the balloon's own speed barely changes in one step.
    float ownVy = rb2D ? rb2D->velocity().y : 0;
    float stoneVy = collision.relativeVelocity.y + ownVy;
    // With the balloon rising at 2, a relative speed of -3 gives the stone -1, which pops it; -2.2
    // gives -0.2, which doesn't.
    if (stoneVy < -kStoneSpeed) Death();
  }
}

void Balloon::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Fire")) return Death();
  if (go.CompareTag("StopGame") && !isStop) Checkpoint();
}

void Balloon::OnTriggerExit2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (PopsOnTouch(go)) return Death();
  // Any downward speed counts here, without the kStoneSpeed threshold, and a collider with no
  // rigidbody reads as 0 and does nothing.
  if (go.CompareTag("Stone") && VerticalSpeed(other) < 0) Death();
}

void Balloon::Death() {
  // Death deactivates the object further down, so a second contact reported after that returns
  // here and doesn't repeat the effects.
  if (isShield || !gameObject().activeSelf()) return;
  auto* manager = BrevikManager::Instance();
  if (manager && !manager->balloonVFX.empty())
    engine::ObjectPoolExtensions::Spawn(world(), manager->balloonVFX.path, nullptr,
                                        transform().position());
  Buzz(world(), 10);
  if (auto* force = GetComponent<engine::ConstantForce2D>()) force->force = {0, 0};
  if (auto* r = rope.Get()) r->SetActive(false);
  if (auto* h = head.Get()) h->SetAnimation(0, "Mode_Up/lose", true);
  gameObject().SetActive(false);
  // An enemy balloon pops without ending the level, and isDie keeps a character balloon that is
  // reactivated and popped again from reporting a second loss.
  if (isEnemyBalloon || isDie) return;
  Buzz(world(), 5);
  isDie = true;
  if (manager) manager->LoseGame(false);
}

void Balloon::WinGame() {
  if (auto* h = head.Get()) h->SetAnimation(0, "Mode_Up/win", true);
}

void Balloon::ActiveMagnet() {
  if (auto* m = magnet.Get()) m->SetActive(true);
  if (auto* v = magnetVFX.Get()) v->SetActive(true);
}

}  // namespace game::balloon

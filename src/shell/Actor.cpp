/*
 * Moves a character through its life by changing one state, and plays its death from a table.
 * Awake fetches the table, Begin brings the actor to life, and the movement and attack methods
 * then act only from the states that allow them. During an attack the state to return to waits in
 * afterAttack_. A death takes two calls: BeginDeath changes the state and the colliders, PlayDeath
 * runs the sounds, effect, overlay and animation.
 */
#include "shell/Actor.h"

#include <memory>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "shell/CharacterAnimationController.h"
#include "shell/DeathTable.h"

namespace game {

// Must list the same names as Overlay: the table is checked against this list, but PlayDeath finds
// the objects through Overlay.
const std::vector<std::string>& Actor::OverlayNames() {
  static const std::vector<std::string> names{"dieMagmaSkeleton", "roundElec"};
  return names;
}

engine::GameObject* Actor::Overlay(const std::string& name) const {
  if (name == "dieMagmaSkeleton") return dieMagmaSkeleton.Get();
  if (name == "roundElec") return roundElec.Get();
  return nullptr;
}

void Actor::Awake() {
  // Read and check the table as the actor is made, so a broken one is reported at load and
  // not at the first death.
  if (deathTable.empty()) return;
  auto* tables = world().Get<DeathTables>();
  // The first actor with a table creates the system, and later ones in the same world share it.
  // deaths_ only points into it.
  if (!tables) tables = &world().AddSystem<DeathTables>();
  deaths_ = tables->Find(world().resources(), deathTable, DeathCauses(), OverlayNames());
}

void Actor::Begin(bool moving) {
  if (state_ == ActorState::Unready) state_ = moving ? ActorState::Moving : ActorState::Waiting;
}

// During an attack only afterAttack_ changes. An attack that interrupted Running still returns to
// Running after SetMove(true), but SetMove(false) followed by SetMove(true) leaves Moving, so the
// walk animation has to be started again.
void Actor::SetMove(bool value) {
  if (!CanAim()) return;
  if (state_ == ActorState::Attacking) {
    afterAttack_ = value ? (afterAttack_ == ActorState::Running ? afterAttack_ : ActorState::Moving)
                         : ActorState::Waiting;
    return;
  }
  if (!value)
    state_ = ActorState::Waiting;
  else if (state_ == ActorState::Waiting)
    state_ = ActorState::Moving;
}

void Actor::SetRunning(bool running) {
  if (!CanMove()) return;
  state_ = running ? ActorState::Running : ActorState::Moving;
}

void Actor::Stop() {
  if (state_ == ActorState::Attacking)
    afterAttack_ = ActorState::Waiting;
  else if (CanAim())
    state_ = ActorState::Waiting;
}

void Actor::BeginAttack(bool standStill) {
  // A second attack is refused while one is under way; otherwise afterAttack_ could become
  // Attacking and EndAttack would never leave it.
  if (!CanAim() || state_ == ActorState::Attacking) return;
  afterAttack_ = standStill ? ActorState::Waiting : state_;
  state_ = ActorState::Attacking;
}

void Actor::EndAttack() {
  // The check keeps a late call from reviving an actor that died or was defeated during its
  // attack.
  if (state_ == ActorState::Attacking) state_ = afterAttack_;
}

void Actor::Defeat() {
  if (CanAim()) state_ = ActorState::Defeated;
}

void Actor::Face(bool left) {
  facingLeft = left;
  directionMove = left ? -1.0f : 1.0f;
  // Sets the signed scale outright instead of flipping it, so facing the same way twice changes
  // nothing.
  if (mainSkeletonObject)
    mainSkeletonObject->transform().SetLocalScale(
        {left ? -scaleCharacter : scaleCharacter, scaleCharacter});
}

void Actor::SetOrderLayer(int order) {
  if (animationController) animationController->SetOrderLayer(order);
}

void Actor::SetSortingLayer(const std::string& layer) {
  if (animationController) animationController->SetSortingLayer(layer);
}

// Without an animation controller nothing plays and onComplete is dropped, so a death's done
// callback does not run either.
void Actor::PlayAnim(std::string_view name, bool loop, std::function<void()> onComplete,
                     bool noMix) {
  if (animationController)
    animationController->SetAnimation(AnimationName(name), loop, 1, std::move(onComplete), noMix);
}

bool Actor::BeginDeath() {
  if (!CanAim()) return false;
  state_ = ActorState::Dead;
  if (groundCollider) {
    int layer = world().layers().NameToLayer(kDeadFeetLayer);
    // A negative index means the project has no such layer; the feet then stay on their own.
    if (layer >= 0) groundCollider->gameObject().SetLayer(layer);
  }
  if (fakeGroundCollider) fakeGroundCollider->SetActive(true);
  if (myCollider) myCollider->SetEnabled(false);
  return true;
}

void Actor::PlayDeath(std::string_view cause, std::function<void()> done) {
  const DeathStep* step = deaths_ ? deaths_->Find(cause) : nullptr;
  if (!step) return;
  if (!step->sound.empty()) PlaySound(step->sound);
  if (step->ownSound) PlayOwnDeathSound();
  if (step->effect != engine::PoolKind::None)
    SpawnDeathEffect(step->effect, transform().position(), step->effectScale, step->effectSeconds);
  if (engine::GameObject* overlay = Overlay(step->show)) overlay->SetActive(true);

  std::function<void()> onComplete;
  if (step->hideWhenDone || step->ownSoundWhenDone || step->loopWhenDone || done) {
    engine::Ref<Actor> self(this);
    // A looping animation completes every cycle; the death completes once.
    // (The flag is shared: the animation layer may copy the callback.)
    auto completed = std::make_shared<bool>(false);
    // Holds the step by plain pointer, so the loaded table must stay in place while the animation
    // plays. The Ref makes a completion after the actor is gone do nothing.
    onComplete = [self, step, done = std::move(done), completed] {
      if (!self || *completed) return;
      *completed = true;
      if (step->hideWhenDone)
        if (engine::GameObject* overlay = self->Overlay(step->show)) overlay->SetActive(false);
      if (step->ownSoundWhenDone) self->PlayOwnDeathSound();
      if (done) done();
      // Restarted without a callback, so the loop that follows reports no further completion.
      if (step->loopWhenDone) self->PlayAnim(step->animation, true);
    };
  }
  PlayAnim(step->animation, step->loop, std::move(onComplete), step->noMix);
}

}  // namespace game

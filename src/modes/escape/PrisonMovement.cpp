/*
 * Drives a prisoner through flags shared by the physics step, the contacts and timed routines.
 * Each step probes the ground, then what is ahead, then the slope, and only then moves or jumps,
 * because each stage reads flags set by those before it. Water, wind, ladders, bombs and rescues
 * alter or suspend the run, and `isAllowRun` gives it back when a wait or climb ends. Dying and
 * boarding the car exclude each other; once either has begun, the step and the enter and stay
 * contacts return early.
 */
#include "modes/escape/PrisonMovement.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/kit/PoolingManager.h"
#include "engine/kit/WaterBody.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/escape/BoxBreak.h"
#include "modes/escape/CharacterAnimator.h"
#include "modes/escape/CircleCastChecker.h"
#include "modes/escape/GoalFlag.h"
#include "modes/escape/ITriggerEnter.h"
#include "modes/escape/Ladder.h"
#include "modes/escape/LevelEffects.h"
#include "modes/escape/LiquidUnit.h"
#include "modes/escape/ProbeLengths.h"
#include "modes/escape/RaycastChecker.h"
#include "modes/escape/Switch.h"
#include "modes/escape/Teleport.h"
#include "modes/escape/TunnelixManager.h"
#include "modes/escape/WindZone.h"
#include "shell/AudioManager.h"
#include "shell/EventVariables.h"
#include "shell/GameData.h"

namespace game::escape {

namespace {

// Degrees between two vectors; 0 when either is too short to have a direction.
float AngleBetween(engine::Vec2 a, engine::Vec2 b) {
  float la = a.Length(), lb = b.Length();
  if (la < 1e-15f || lb < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. For the
  // normal {0.6, 0.8} against straight up the cosine is 0.8, which is about 36.9 degrees.
  float c = engine::Mathf::Clamp(engine::Vec2::Dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * 57.29578f;
}

}  // namespace

// ---------------------------------------------------------------- set-up

bool PrisonMovement::CheckReferences(std::string& field, std::string& message) const {
  // Fills both outputs and returns false, so a failed check fits in one return. The first failure
  // ends the checking.
  auto missing = [&](const char* name, const char* what) {
    field = name;
    message = std::string("a prisoner needs ") + what;
    return false;
  };
  if (!groundCheck) return missing("groundCheck", "a groundCheck point at its feet");
  if (!checkJumpTf) return missing("checkJumpTf", "a checkJumpTf point for its headroom probe");
  if (circleCastCheckers.empty())
    return missing("circleCastCheckers", "at least one obstacle probe (CircleCastChecker)");
  if (raycastCheckers.empty())
    return missing("raycastCheckers", "at least one prisoner-ahead probe (RaycastChecker)");
  for (size_t i = 0; i < circleCastCheckers.size(); ++i)
    if (!circleCastCheckers[i]) {
      field = "circleCastCheckers/" + std::to_string(i);
      message = "names no CircleCastChecker";
      return false;
    }
  for (size_t i = 0; i < raycastCheckers.size(); ++i)
    if (!raycastCheckers[i]) {
      field = "raycastCheckers/" + std::to_string(i);
      message = "names no RaycastChecker";
      return false;
    }
  if (!gameObject().GetComponent<engine::CapsuleCollider2D>() ||
      !gameObject().GetComponent<engine::Rigidbody2D>()) {
    // Left empty because the fault lies with the object's components and not with one of its
    // fields.
    field = "";
    message = "a prisoner needs a Rigidbody2D and a CapsuleCollider2D on its own object";
    return false;
  }
  return true;
}

void PrisonMovement::Start() {
  Begin(true);
  rb_ = gameObject().GetComponent<engine::Rigidbody2D>();
  cc_ = gameObject().GetComponent<engine::CapsuleCollider2D>();
  audioSourcePrison_ = gameObject().GetComponent<engine::AudioSource>();
  // Read before the shared lengths below, which are half its width: a capsule 0.6 wide gives
  // probes of 0.3. FootPoint relies on the height.
  if (auto* cc = cc_.Get()) capsuleColliderSize = cc->size;
  // One object serves all prisoners, so the last one to start sets the lengths for everyone.
  auto& shared = ProbeLengths::Instance();
  shared.raycastLength = capsuleColliderSize.x / 2;
  shared.circleLength = capsuleColliderSize.x / 2;
  for (auto& probe : raycastCheckers)
    if (auto* p = probe.Get()) p->Flip(false);
  // The probes now look right and the skeleton is drawn unmirrored: the facing flag says so,
  // so a prisoner that sets off leftwards turns (skeleton and probes) on its first frame.
  directionRight = false;
  if (auto* bus = world().Get<engine::EventBus>())
    bus->Subscribe(
        EventVariables::DiamondCollected, [this](const std::any&) { CollectDiamond(); },
        LifetimeToken());
}

CharacterAnimator* PrisonMovement::characterAnimator() {
  // Looked up on first use rather than in Start, so another prisoner's Rescue or an early Request
  // can already reach it.
  if (!characterAnimator_) characterAnimator_ = gameObject().GetComponent<CharacterAnimator>();
  return characterAnimator_.Get();
}

engine::Vec2 PrisonMovement::GetVelocity() const {
  auto* rb = rb_.Get();
  // Reads as standing still while there is no body, which includes the time before Start.
  return rb ? rb->velocity() : engine::Vec2{};
}

void PrisonMovement::SetVelocity(engine::Vec2 v) {
  newVelocity = v;
  if (auto* rb = rb_.Get()) rb->SetVelocity(v);
}

engine::Vec2 PrisonMovement::FootPoint() const {
  engine::Vec2 p = transform().position();
  // For a prisoner at y 2 with a capsule 1.2 high this is 1.4 plus `kFootLift`. It assumes the
  // capsule is centred on the transform.
  return {p.x, p.y - capsuleColliderSize.y / 2 + kFootLift};
}

void PrisonMovement::Request(eTypeMovement state) {
  if (auto* animator = characterAnimator()) animator->ChangeState(state, haveDiamond);
}

// ---------------------------------------------------------------- every frame and step

void PrisonMovement::Update() { Flip(directionInput < 0); }

void PrisonMovement::Flip(bool left) {
  // `directionRight` is true while the prisoner faces left, and CheckStep and Rescue read and
  // write it in that sense. Equal values mean nothing changed, so the animator and probes are only
  // touched on a real turn.
  if (left == directionRight) return;
  directionRight = left;
  if (auto* animator = characterAnimator()) animator->SetFacingDirection(left, false);
  for (auto& probe : raycastCheckers)
    if (auto* p = probe.Get()) p->Flip(left);
  for (auto& probe : circleCastCheckers)
    if (auto* p = probe.Get()) p->Flip(left);
}

void PrisonMovement::FixedUpdate() {
  if (IsDead() || boarding_) return;
  CheckGround();
  // The ground check above still runs in these modes, so `isGrounded` stays current for the water
  // contact and for the first step after the mode ends.
  if (isClimpUp || isCarrying || isInWindZone || !isAllowRun || directionInput == 0) return;
  isObstacleBlocked = false;
  for (auto& probe : circleCastCheckers)
    if (auto* p = probe.Get(); p && p->IsObstacled()) {
      isObstacleBlocked = true;
      break;
    }
  isCharacterBlocked = false;
  for (auto& probe : raycastCheckers)
    if (auto* p = probe.Get(); p && p->IsObstacled()) {
      isCharacterBlocked = true;
      break;
    }
  // Has to follow both probe loops: it starts a wait when either blocked flag is set.
  CheckSlope();
  // A wait that began in the slope check holds the prisoner still from this step on (the
  // step check may still jump it over what stopped it).
  if (isAllowRun) ApplyMovement();
  CheckStep();
}

void PrisonMovement::CheckGround() {
  auto* physics = engine::PhysicsWorld::Of(world());
  auto* manager = TunnelixManager::Instance();
  auto* feet = groundCheck.Get();
  // Without physics, manager or feet the ground flags keep their last values.
  if (!physics || !manager || !feet) return;
  engine::Collider2D* ground =
      physics->OverlapCircle(feet->position(), groundCheckRadius, manager->obstacleMask());
  // A breakable box underfoot goes as soon as it is stood on, yet it still counts as ground for
  // this step.
  if (ground)
    if (auto* box = ground->gameObject().GetComponent<BoxBreak>()) box->Break();
  isGrounded = ground != nullptr;
  // A jump lasts until the prisoner stops rising. Without this condition the feet, still near the
  // floor just after take-off, would allow a second jump.
  if (GetVelocity().y <= 0) isJumping = false;
  // The slope angle is the one measured by the previous step, since CheckSlope runs later.
  if (isGrounded && !isJumping && slopeDownAngle <= maxSlopeAngle) canJump = true;
}

void PrisonMovement::CheckSlope() {
  auto* physics = engine::PhysicsWorld::Of(world());
  auto* manager = TunnelixManager::Instance();
  if (!physics || !manager) return;
  engine::LayerMask mask = manager->obstacleMask();
  engine::Vec2 foot = FootPoint();
  engine::Vec2 right = transform().right();
  // Only the side it runs to is asked about: the other answer would never be used.
  engine::RaycastHit2D front, back;
  if (directionInput > 0) front = physics->Raycast(foot, right, slopeCheckDistance, mask);
  if (directionInput < 0) back = physics->Raycast(foot, -right, slopeCheckDistance, mask);
  if (front && directionInput > 0) {
    isOnSlope = true;
    slopeSideAngle = AngleBetween(front.normal, {0, 1});
  } else if (back && directionInput < 0) {
    isOnSlope = true;
    slopeSideAngle = AngleBetween(back.normal, {0, 1});
  } else {
    slopeSideAngle = 0;
    isOnSlope = false;
  }
  // With no floor in reach the angle and the direction along the floor keep their last values.
  if (auto down = physics->Raycast(foot, {0, -1}, slopeCheckDistance, mask)) {
    // The normal turned a quarter counterclockwise: flat ground {0, 1} gives {-1, 0}, which points
    // left. ApplyMovement negates the input to make up for that.
    slopeNormalPerp = engine::Vec2{-down.normal.y, down.normal.x}.Normalized();
    slopeDownAngle = AngleBetween(down.normal, {0, 1});
    // A change of floor angle, say from 0 to 30 degrees, counts as a slope for this step even when
    // nothing was hit ahead.
    if (slopeDownAngle != lastSlopeAngle) isOnSlope = true;
    lastSlopeAngle = slopeDownAngle;
  }
  if (slopeDownAngle > 90) {
    canWalkOnSlope = false;
  } else if (slopeSideAngle > maxSlopeAngle || isCharacterBlocked || isObstacleBlocked) {
    // A vertical wall has a sideways normal and so a side angle of 90 degrees. The wait clears
    // `isAllowRun` at once, and the false `canWalkOnSlope` lets CheckStep try a jump in the same
    // step.
    StartWait();
    canWalkOnSlope = false;
  } else {
    canWalkOnSlope = true;
  }
}

void PrisonMovement::ApplyMovement() {
  // The order of the cases matters: ground wins over water, and water over free fall.
  engine::Vec2 v = GetVelocity();
  if (isGrounded && isOnSlope) {
    if (!canWalkOnSlope || isJumping) return;
    // On a rise with normal {-0.6, 0.8} the direction along the floor is {-0.8, -0.6}. Running
    // right (input 1) at speed 3 multiplies it by -3, giving {2.4, 1.8}, up the slope at full
    // speed.
    SetVelocity(slopeNormalPerp * movementSpeed * -directionInput);
    Request(eTypeMovement::Run);
  } else if (isGrounded) {
    if (isJumping) return;
    SetVelocity({directionInput * movementSpeed, 0});
    Request(eTypeMovement::Run);
  } else if (isSwimming) {
    if (isObstacleBlocked || isCharacterBlocked) {
      Request(eTypeMovement::SwimIdle);
      if (isCharacterBlocked) StartWait();
    } else {
      Request(eTypeMovement::Swim);
    }
    // The vertical speed is kept so that gravity and other vertical forces still act; only the
    // sideways speed is set.
    SetVelocity({directionInput * movementSpeed * kSwimFactor, v.y});
  } else if (isObstacleBlocked) {
    StartWait();
  } else {
    SetVelocity({directionInput * movementSpeed, v.y});
    if (isCharacterBlocked)
      Request(directionInput == 0 ? eTypeMovement::Grounded : eTypeMovement::Run);
    else
      Request(eTypeMovement::Falling);
  }
}

void PrisonMovement::CheckStep() {
  // Goes on only when the way is not walkable and no prisoner is in front, so nobody jumps onto a
  // fellow prisoner.
  if (isCharacterBlocked || canWalkOnSlope) return;
  auto* physics = engine::PhysicsWorld::Of(world());
  auto* manager = TunnelixManager::Instance();
  auto* head = checkJumpTf.Get();
  if (!physics || !manager || !head) return;
  engine::Vec2 f = directionRight ? engine::Vec2{-1, 0} : engine::Vec2{1, 0};
  // Something must stand at foot height within reach; otherwise there is nothing to jump over.
  if (!physics->Raycast(FootPoint(), transform().right() * f.x, slopeCheckDistance,
                        manager->obstacleMask()))
    return;
  engine::Vec2 from{head->position().x + kHeadroomAhead * f.x, head->position().y};
  // The box is swept ahead from the head, and a hit means there is no room above the step to jump
  // into.
  if (physics->BoxCast(from, {kHeadroomWidth, kHeadroomHeight}, 0, f, kHeadroomReach,
                       manager->jumpCheckMask()))
    return;
  if (!canJump) return;
  // Spent here and given back by CheckGround only on landing, which limits the prisoner to one
  // jump per landing.
  canJump = false;
  isJumping = true;
  // Leftover speed would add to the impulse, so it is cleared to make each jump start alike.
  SetVelocity({0, 0});
  if (auto* rb = rb_.Get()) rb->AddForce({kJumpImpulseX, jumpForce}, engine::ForceMode2D::Impulse);
  Request(eTypeMovement::Jump);
}

// ---------------------------------------------------------------- waiting

void PrisonMovement::StartWait() {
  // An earlier wait left running would end first and set the prisoner moving before the new one is
  // over. Stopping it makes the full time count from the latest block.
  StopRoutine("ResetVelocity");
  ++waitsStarted_;
  StartRoutine("ResetVelocity", ResetVelocity());
}

engine::Routine PrisonMovement::ResetVelocity() {
  isAllowRun = false;
  // A swimmer keeps its swimming pose while it waits.
  if (!isSwimming) Request(eTypeMovement::Grounded);
  // It stops where it is: on a frictionless run the grip of the friction material alone
  // would let it slide on into whatever blocked it (and shove a prisoner standing there).
  SetVelocity({0, GetVelocity().y});
  if (auto* rb = rb_.Get()) rb->SetSharedMaterial(frictionMaterial);
  co_await engine::Wait::Seconds(kWaitSeconds);
  // Both blocked flags are dropped so that the next step judges the way afresh, and the grip is
  // removed before running is allowed again.
  isCharacterBlocked = false;
  isObstacleBlocked = false;
  if (auto* rb = rb_.Get()) rb->SetSharedMaterial(noFrictionMaterial);
  isAllowRun = true;
}

engine::Routine PrisonMovement::AllowRunAfter(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  isAllowRun = true;
}

// ---------------------------------------------------------------- contacts

void PrisonMovement::OnTriggerEnter2D(engine::Collider2D& other) {
  if (IsDead() || boarding_) return;
  // Comes before the captive test below, so lava kills captives too. An object tagged "Larva"
  // without a LarvaUnit counts as liquid lava.
  if (other.gameObject().CompareTag("Larva")) {
    auto* lava = OnBody<LarvaUnit>(other);
    if (!lava || !lava->isStone) {
      Die();
      return;
    }
  }
  if (IsCaptive()) return;
  engine::GameObject& go = other.gameObject();
  // Only the first component of this kind acts. The direction is asked for after EnterWithPlayer,
  // so it may depend on what that call did.
  for (auto& c : go.components())
    if (auto* trigger = dynamic_cast<ITriggerEnter*>(c.get())) {
      trigger->EnterWithPlayer(*this);
      if (auto* manager = TunnelixManager::Instance())
        manager->ChangeTriggerMovement(trigger->TriggerDirection());
      break;
    }
  if (auto* ladder = OnBody<Ladder>(other)) ClimpUp(*ladder);
  if (auto* teleport = OnBody<Teleport>(other)) teleport->Activation(*this);
}

void PrisonMovement::OnTriggerStay2D(engine::Collider2D& other) {
  if (IsDead() || boarding_) return;
  if (other.gameObject().CompareTag("Gas") && !isProtected) {
    Die();
    return;
  }
  // Placed before the captive test, so a captive standing on a switch works it as well.
  if (auto* floorSwitch = OnBody<Switch>(other)) floorSwitch->Activation();
  if (isClimpUp || IsCaptive()) return;
  if (OnBody<engine::WaterBody>(other)) {
    // Touching the floor ends swimming even inside the water. Otherwise `isSwimming` makes the
    // splash and the start of the loop happen once and not on each stay.
    if (isGrounded) {
      LeaveWater();
    } else if (!isSwimming) {
      Shot("FallToWater", false);
      ShowDust(false);
      isSwimming = true;
      Shot("Swim", true);
    }
  }
  if (auto* zone = OnBody<WindZone>(other)) {
    // Hiding the dust also marks the entry as handled, so the next stay does not repeat the sound.
    if (auto* dust = dustVFX.Get(); dust && dust->activeSelf()) {
      Shot("PlayerFly", false);
      ShowDust(false);
    }
    zone->Activation(*this);
  }
}

void PrisonMovement::OnTriggerExit2D(engine::Collider2D& other) {
  if (OnBody<WindZone>(other)) ExitWindZone();
}

void PrisonMovement::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (IsDead() || boarding_ || !collision.collider) return;
  engine::Collider2D& other = *collision.collider;
  // One contact has one outcome, taken from the first match in this chain.
  if (auto* prisoner = OnBody<PrisonMovement>(other)) {
    Rescue(*prisoner);
  } else if (auto* flag = OnBody<GoalFlag>(other)) {
    flag->InteractCharacter(*this);
  } else if (auto* box = OnBody<BoxBreak>(other)) {
    box->Break();
  } else if (other.gameObject().CompareTag("spike")) {
    Die();
  } else if (other.gameObject().CompareTag("Stone")) {
    // Judged on the velocity the stone had before the impact stopped it.
    float above = other.gameObject().transform().position().y - transform().position().y;
    // Both conditions must hold: a stone lying on a prisoner or one dropping past its side does no
    // harm.
    if (collision.relativeVelocity.y < -kStoneKillSpeed && above > kStoneKillHeight) Die();
  }
}

// ---------------------------------------------------------------- rescue, pickups

void PrisonMovement::Rescue(PrisonMovement& captive) {
  // A captive that may already run is not rescued again, and two captives touching do not free
  // each other.
  if (!captive.IsCaptive() || captive.isAllowRun || IsCaptive()) return;
  captive.Request(eTypeMovement::Rescue);
  // Each side counts its own wait, so a captive still sets off when its rescuer dies first.
  captive.StartRoutine("Rescued", captive.AllowRunAfter(kRescueSeconds));
  StartRoutine("Rescue", AllowRunAfter(kRescueSeconds));
  auto* manager = TunnelixManager::Instance();
  if (manager) manager->AddCharacter(captive.transform());
  Emit(world(), EventVariables::ResetTargetCamera);
  Shot("PlayerRescue", false);
  if (manager) SpawnEffect(world(), manager->vfx_GetCharacter, transform().position());
  // Replaces the -2 that marks a captive, so from here on it takes part in contacts as an ordinary
  // prisoner.
  captive.directionInput = directionInput;
  bool left = directionInput < 0;
  // Written directly, since Flip would return early if the flag happened to match and leave the
  // animator and probes unset.
  captive.directionRight = left;
  if (auto* animator = captive.characterAnimator()) animator->SetFacingDirection(left, true);
  for (auto& probe : captive.raycastCheckers)
    if (auto* p = probe.Get()) p->Flip(left);
  for (auto& probe : captive.circleCastCheckers)
    if (auto* p = probe.Get()) p->Flip(left);
  // Both stand still for the wait (a frictionless run would slide on into the captive).
  SetVelocity({0, GetVelocity().y});
  captive.SetVelocity({0, captive.GetVelocity().y});
  isAllowRun = false;
  Request(eTypeMovement::Rescue);
}

void PrisonMovement::CollectDiamond() {
  // Request passes this flag to the animator with each later state change.
  haveDiamond = true;
  if (auto* banner = title.Get()) {
    banner->gameObject().SetActive(true);
    banner->SetAnimation(0, "win" + std::to_string(world().random().Range(1, 7)), false);
    banner->transform().SetLocalScale(transform().localScale());
  }
  if (auto* animator = characterAnimator()) animator->CollectDiamond();
}

void PrisonMovement::CollectGasMask() {
  // Read by OnTriggerStay2D, where it turns gas from deadly to harmless; nothing here clears it.
  isProtected = true;
  if (auto* animator = characterAnimator()) animator->AddSkin();
}

void PrisonMovement::ActiveMagnet() {
  if (auto* m = magnet.Get()) m->SetActive(true);
  if (auto* m = magnetVFX.Get()) m->SetActive(true);
}

// ---------------------------------------------------------------- wind, bombs, ladders, teleports

void PrisonMovement::AddForce(engine::Vec2 force) {
  // The pose and the looping sound start once per stay in the wind, while the push below applies
  // on each call. The flag also stops FixedUpdate from running, which would overwrite the pushed
  // velocity.
  if (!isInWindZone) {
    Request(eTypeMovement::Flying);
    isInWindZone = true;
    Shot("FanEscape", true);
  }
  if (auto* rb = rb_.Get()) rb->AddForce(force, engine::ForceMode2D::Impulse);
}

void PrisonMovement::ExitWindZone() {
  StopSound();
  ShowDust(true);
  isInWindZone = false;
}

void PrisonMovement::CarryBomb() {
  // Suspends the run in FixedUpdate. ExitBomb has to undo both this flag and the constraints.
  isCarrying = true;
  if (auto* rb = rb_.Get()) rb->SetConstraints(true, false, true);
  Request(eTypeMovement::Carry);
  Shot("CarryBomb", false);
}

void PrisonMovement::ExitBomb() {
  isCarrying = false;
  isAllowRun = true;
  if (auto* rb = rb_.Get()) rb->SetConstraints(false, false, true);
  Request(eTypeMovement::Run);
}

void PrisonMovement::LeaveWater() {
  isSwimming = false;
  ShowDust(true);
  StopSound();
}

void PrisonMovement::ClimpUp(Ladder& ladder) {
  // Already at the top (the climb's end re-enters the physics and touches the ladder anew).
  constexpr float kAtTop = 0.05f;
  if (isClimpUp || std::abs(transform().position().y - ladder.finishPositionY) < kAtTop) return;
  // Done before the "Climb" loop starts, because leaving the water stops the one audio source that
  // both loops use.
  if (isSwimming) LeaveWater();
  isClimpUp = true;
  Request(eTypeMovement::Climb);
  engine::Vec2 p = transform().position();
  transform().SetPosition({ladder.transform().position().x, p.y});
  // Held still while the tween carries it: a kinematic body follows its transform.
  if (auto* rb = rb_.Get()) {
    rb->SetVelocity({0, 0});
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
  // The distance is taken without sign, so climbing down takes as long as climbing up: from y 1 to
  // 4 or back is 3 units.
  float seconds = std::abs(p.y - ladder.finishPositionY) * kClimbSecondsPerUnit;
  Shot("Climb", true);
  // The prisoner can die during the climb, so the callback holds a reference it can test and not a
  // bare pointer.
  engine::Ref<PrisonMovement> self(this);
  engine::tween::MoveY(transform(), ladder.finishPositionY, seconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        PrisonMovement* me = self.Get();
        if (!me) return;
        me->StopSound();
        me->isSwimming = false;
        if (auto* rb = me->rb_.Get()) {
          // Physics takes over again before the climb flag drops, so the first running step
          // already finds a dynamic body.
          rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
          rb->SetConstraints(false, false, true);
        }
        me->isClimpUp = false;
        me->isAllowRun = true;
        me->Request(eTypeMovement::Grounded);
      });
}

void PrisonMovement::SetSimulated(bool on) {
  // Body and capsule are switched together, which takes the prisoner out of contacts while it is
  // paused or boarding.
  if (auto* rb = rb_.Get()) rb->SetEnabled(on);
  if (auto* cc = cc_.Get()) cc->SetEnabled(on);
}

void PrisonMovement::ShowDust(bool on) {
  if (auto* dust = dustVFX.Get()) dust->SetActive(on);
}

void PrisonMovement::PauseMove() {
  isAllowRun = false;
  ShowDust(false);
  SetSimulated(false);
}

void PrisonMovement::ResumeMove() {
  isAllowRun = true;
  ShowDust(true);
  SetSimulated(true);
}

// ---------------------------------------------------------------- the end of a prisoner

const std::vector<std::string>& PrisonMovement::DeathCauses() const {
  // Die passes this same name to PlayDeath, so the two have to be changed together.
  static const std::vector<std::string> causes{"Normal"};
  return causes;
}

void PrisonMovement::SpawnDeathEffect(engine::PoolKind kind, engine::Vec2 at, float scale,
                                      float seconds) {
  auto& pools = engine::PoolingManager::Of(world());
  if (engine::GameObject* effect = pools.GetObject(kind, at)) {
    effect->transform().SetLocalScale({scale, scale});
    // The effect goes back to its pool after `seconds`; when the pool yields nothing, none is
    // shown.
    pools.DisableObject(*effect, seconds);
  }
}

void PrisonMovement::Die() {
  // BeginDeath lets only one call through, so several deadly contacts in one step remove the
  // prisoner once. A prisoner boarding the car can no longer die.
  if (boarding_ || !BeginDeath()) return;
  SpawnEffect(world(), dieVFX, transform().position());
  // Taken off the list before the camera event goes out, so a listener that looks there no longer
  // finds this prisoner.
  if (auto* manager = TunnelixManager::Instance()) manager->RemoveCharacter(&transform(), true);
  Emit(world(), EventVariables::ResetTargetCamera);
  PlayDeath("Normal");
  gameObject().Destroy();
}

void PrisonMovement::ClimbCar() {
  if (boarding_ || IsDead()) return;
  // Set before the routine starts, so that further contacts with the car or with anything deadly
  // are ignored from now on.
  boarding_ = true;
  StartRoutine("ClimbCar", Board());
}

engine::Routine PrisonMovement::Board() {
  isAllowRun = false;
  SetSimulated(false);
  Request(eTypeMovement::ClimbCar);
  Shot(isFemale ? "FemaleClimbCar" : "MaleClimbCar", false);
  co_await engine::Wait::Seconds(kBoardSeconds);
  // Switched off only after the wait, which leaves the climbing-in animation time to be seen.
  gameObject().SetActive(false);
}

// ---------------------------------------------------------------- sounds

void PrisonMovement::Shot(const std::string& clip, bool isLoop) {
  auto* data = GameData::I();
  // A missing GameData counts as sound on.
  if (data && !data->SoundFX()) return;
  auto* audio = AudioManager::Instance();
  if (!audio) return;
  if (!isLoop) {
    audio->Shot(clip);
    return;
  }
  // Loops use the prisoner's own source so that StopSound can end them. There is one source, so a
  // new loop replaces the one before it.
  auto* source = audioSourcePrison_.Get();
  if (!source) return;
  source->clip = clip;
  source->SetClip(audio->GetAudioClip(clip));
  source->loop = true;
  source->Play();
}

void PrisonMovement::StopSound() {
  auto* data = GameData::I();
  if (data && !data->SoundFX()) return;
  if (auto* source = audioSourcePrison_.Get()) source->Stop();
}

void PrisonMovement::PauseSound() {
  auto* data = GameData::I();
  if (data && !data->SoundFX()) return;
  // Holds only the loop; single shots went out through AudioManager and are not affected.
  if (auto* source = audioSourcePrison_.Get()) source->Pause();
}

void PrisonMovement::ResumeSound() {
  auto* data = GameData::I();
  if (data && !data->SoundFX()) return;
  if (auto* source = audioSourcePrison_.Get()) source->UnPause();
}

}  // namespace game::escape

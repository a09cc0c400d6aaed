#pragma once
// A prisoner: it runs by itself in its travel direction, jumps a step when the way above is
// free, waits in half-second steps while something blocks it, swims, climbs ladders, is blown
// by wind, carries bombs, rescues captives by touching them, boards the getaway car and dies on
// hazards. Nobody steers it; the player only clears its way. A captive (directionInput -2)
// waits where it stands until a running prisoner touches it.
//
// It is an Actor: the shared base gives it its alive/dead state (a death happens once), its
// facing (the mirrored skeleton) and its death from the table in data/Characters/Deaths;
// its movement rules are its own.

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/escape/CharacterAnimator.h"
#include "modes/escape/CircleCastChecker.h"
#include "modes/escape/RaycastChecker.h"
#include "modes/escape/eTypeMovement.h"
#include "shell/Actor.h"
#include "shell/CharacterAnimationController.h"

namespace game::escape {

class Ladder;

class PrisonMovement : public Actor {
 public:
  // The value of directionInput that marks a captive.
  static constexpr float kCaptive = -2;
  static constexpr float kWaitSeconds = 0.5f;
  static constexpr float kRescueSeconds = 0.7f;
  static constexpr float kBoardSeconds = 1.0f;
  static constexpr float kSwimFactor = 0.75f;
  static constexpr float kClimbSecondsPerUnit = 0.2f;
  // The horizontal part of a jump impulse, the same whichever way the prisoner runs.
  static constexpr float kJumpImpulseX = 2;
  // The headroom probe: a thin tall box cast ahead of checkJumpTf.
  static constexpr float kHeadroomWidth = 0.1f;
  static constexpr float kHeadroomHeight = 2;
  static constexpr float kHeadroomAhead = 0.6f;
  static constexpr float kHeadroomReach = 1.5f;
  // A stone kills only when falling faster than this onto the prisoner from this far above.
  static constexpr float kStoneKillSpeed = 0.5f;
  static constexpr float kStoneKillHeight = 0.5f;
  // The capsule rests a physics slop inside the floor; the foot probes start this far above
  // its bottom so the floor under the feet is not taken for a wall ahead.
  static constexpr float kFootLift = 0.05f;

  // ---- template ----
  float movementSpeed = 2.5f;
  float groundCheckRadius = 0.15f;
  float jumpForce = 6.5f;
  float slopeCheckDistance = 0.5f;
  float maxSlopeAngle = 50;
  engine::Ref<engine::Transform> groundCheck;
  bool isFemale = false;
  float directionInput = 1;
  bool isAllowRun = true;
  engine::PhysicsMaterial2D noFrictionMaterial{0, 0};
  engine::PhysicsMaterial2D frictionMaterial{1, 0};
  std::vector<engine::Ref<CircleCastChecker>> circleCastCheckers;
  std::vector<engine::Ref<RaycastChecker>> raycastCheckers;
  engine::Ref<engine::Transform> checkJumpTf;
  engine::Ref<engine::Transform> anchorBomb;
  engine::Ref<engine::GameObject> dustVFX;
  engine::TemplateRef dieVFX;
  engine::Ref<engine::GameObject> magnetVFX;
  engine::Ref<engine::GameObject> magnet;
  engine::Ref<engine::SkeletonAnimation> title;

  // ---- state ----
  float slopeDownAngle = 0;
  float slopeSideAngle = 0;
  float lastSlopeAngle = 0;
  bool isGrounded = false;
  bool isCharacterBlocked = false;
  bool isObstacleBlocked = false;
  bool isOnSlope = false;
  bool isJumping = false;
  bool canWalkOnSlope = false;
  bool canJump = false;
  bool isClimpUp = false;
  bool isSwimming = false;
  bool isInWindZone = false;
  bool isProtected = false;
  bool haveDiamond = false;
  bool isCarrying = false;
  bool directionRight = true;
  engine::Vec2 newVelocity{};
  engine::Vec2 capsuleColliderSize{};
  engine::Vec2 slopeNormalPerp{};

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  CharacterAnimator* characterAnimator();
  engine::Vec2 GetVelocity() const;
  void ActiveMagnet();
  void Shot(const std::string& clip, bool isLoop);
  void StopSound();
  void PauseSound();
  void ResumeSound();
  void AddForce(engine::Vec2 force);
  void ExitWindZone();
  void CollectDiamond();
  void CollectGasMask();
  void CarryBomb();
  void ExitBomb();
  void Die();
  void PauseMove();
  void ResumeMove();
  void ClimpUp(Ladder& ladder);
  void ClimbCar();

  bool IsCaptive() const { return directionInput == kCaptive; }
  bool dead() const { return IsDead(); }
  bool boarding() const { return boarding_; }
  // How many stop-and-wait pauses it has begun (the level checker and tests read it).
  int waitsStarted() const { return waitsStarted_; }
  // The foot point the slope and step probes start from.
  engine::Vec2 FootPoint() const;

  template <class B>
  static void Reflect(B& b) {
    Actor::ReflectActor(b);
    b.Field("movementSpeed", &PrisonMovement::movementSpeed);
    b.Field("groundCheckRadius", &PrisonMovement::groundCheckRadius);
    b.Field("jumpForce", &PrisonMovement::jumpForce);
    b.Field("slopeCheckDistance", &PrisonMovement::slopeCheckDistance);
    b.Field("maxSlopeAngle", &PrisonMovement::maxSlopeAngle);
    b.Field("groundCheck", &PrisonMovement::groundCheck);
    b.Field("isFemale", &PrisonMovement::isFemale);
    b.Field("directionInput", &PrisonMovement::directionInput);
    b.Field("isAllowRun", &PrisonMovement::isAllowRun);
    b.Field("noFrictionMaterial", &PrisonMovement::noFrictionMaterial);
    b.Field("frictionMaterial", &PrisonMovement::frictionMaterial);
    b.Field("circleCastCheckers", &PrisonMovement::circleCastCheckers);
    b.Field("raycastCheckers", &PrisonMovement::raycastCheckers);
    b.Field("checkJumpTf", &PrisonMovement::checkJumpTf);
    b.Field("anchorBomb", &PrisonMovement::anchorBomb);
    b.Field("dustVFX", &PrisonMovement::dustVFX);
    b.Field("dieVFX", &PrisonMovement::dieVFX);
    b.Field("magnetVFX", &PrisonMovement::magnetVFX);
    b.Field("magnet", &PrisonMovement::magnet);
    b.Field("title", &PrisonMovement::title);
    b.Check([](const PrisonMovement& p) -> std::optional<engine::FieldProblem> {
      float d = p.directionInput;
      if (d != -2 && d != -1 && d != 0 && d != 1)
        return engine::FieldProblem{"directionInput",
                                    "must be 1 (right), -1 (left), 0 (standing) or -2 (a captive)"};
      return std::nullopt;
    });
  }

 protected:
  const std::vector<std::string>& DeathCauses() const override;
  void PlaySound(const std::string& name) override { Shot(name, false); }
  void SpawnDeathEffect(engine::PoolKind kind, engine::Vec2 at, float scale,
                        float seconds) override;

 private:
  void Flip(bool left);
  void Request(eTypeMovement state);
  void CheckGround();
  void CheckSlope();
  void ApplyMovement();
  void CheckStep();
  void StartWait();
  engine::Routine ResetVelocity();
  engine::Routine AllowRunAfter(float seconds);
  engine::Routine Board();
  void Rescue(PrisonMovement& captive);
  void LeaveWater();
  void SetSimulated(bool on);
  void ShowDust(bool on);
  void SetVelocity(engine::Vec2 v);

  engine::Ref<engine::Rigidbody2D> rb_;
  engine::Ref<engine::CapsuleCollider2D> cc_;
  engine::Ref<engine::AudioSource> audioSourcePrison_;
  engine::Ref<CharacterAnimator> characterAnimator_;
  bool boarding_ = false;
  int waitsStarted_ = 0;
};

}  // namespace game::escape

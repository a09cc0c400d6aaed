#pragma once
// The base of every character that walks, faces, animates and dies: the pull-the-pin hero and
// enemies, and the prisoners, balloon riders and passers-by of the other modes. It holds what
// they share: the body parts a template wires up, facing, one state in place of a set of
// flags, playing named animations, sorting, and a death read from a table in data.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/kit/PoolKind.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class CharacterAnimationController;
class DeathTable;
struct DeathStep;

// What an actor is doing. Exactly one holds at a time; the flags the rules speak of (able to
// act, dead, allowed to move, running, attacking) are read from it.
enum class ActorState {
  Unready,    // made but not started: nothing moves or kills it yet
  Waiting,    // alive and standing where it is
  Moving,     // allowed to move; its walk animation has not started (or it stands blocked)
  Running,    // moving with its walk animation playing
  Attacking,  // an attack is under way; the state it returns to is kept meanwhile
  Defeated,   // gave up without dying (a losing pose): it acts no more
  Dead,
};

class Actor : public engine::Component {
 public:
  // The physics layer a dead actor's feet move to: they keep resting on the level and nothing
  // else touches them (data/project/layers.json, physics.json).
  static constexpr const char* kDeadFeetLayer = "DeadFeet";

  engine::Ref<CharacterAnimationController> animationController;
  engine::Ref<engine::Collider2D> myCollider;          // the body; off once dead
  engine::Ref<engine::Rigidbody2D> myBody;             // moved by setting its velocity
  engine::Ref<engine::Collider2D> groundCollider;      // feet; to kDeadFeetLayer once dead
  engine::Ref<engine::GameObject> fakeGroundCollider;  // shown once dead, to rest on
  engine::Ref<engine::GameObject> mainSkeletonObject;  // mirrored to face left or right
  // Overlays a death may show, named in the death table by these field names.
  engine::Ref<engine::GameObject> dieMagmaSkeleton;
  engine::Ref<engine::GameObject> roundElec;
  bool facingLeft = false;
  float scaleCharacter = 1;
  float moveSpeed = 1.5f;
  float directionMove = 1;  // +1 facing right, -1 facing left
  bool isFalling = false;   // vertical velocity <= -0.1, read at each physics step
  // Resource path of the table of how this actor dies ("Characters/Deaths/Hero").
  std::string deathTable;

  ActorState state() const { return state_; }
  bool CanAim() const {
    return state_ != ActorState::Unready && state_ != ActorState::Defeated &&
           state_ != ActorState::Dead;
  }
  bool IsDead() const { return state_ == ActorState::Dead; }
  bool CanMove() const { return state_ == ActorState::Moving || state_ == ActorState::Running; }
  bool IsRunning() const { return state_ == ActorState::Running; }
  bool IsAttacking() const { return state_ == ActorState::Attacking; }

  // Allowed to move or not; a release during an attack takes effect when the attack ends.
  // Nothing for an actor that is not alive.
  void SetMove(bool value);
  // Walk animation started or stopped while allowed to move; stopped, the next step starts
  // the walk that fits again.
  void SetRunning(bool running);
  // Faces left or right: directionMove and the skeleton's mirrored scale.
  void Face(bool left);
  void SetOrderLayer(int order);
  void SetSortingLayer(const std::string& layer);

  // Every actor lists these fields; a kind adds its own after calling this.
  template <class B>
  static void ReflectActor(B& b) {
    b.Field("animationController", &Actor::animationController);
    b.Field("myCollider", &Actor::myCollider);
    b.Field("myBody", &Actor::myBody);
    b.Field("groundCollider", &Actor::groundCollider);
    b.Field("fakeGroundCollider", &Actor::fakeGroundCollider);
    b.Field("mainSkeletonObject", &Actor::mainSkeletonObject);
    b.Field("dieMagmaSkeleton", &Actor::dieMagmaSkeleton);
    b.Field("roundElec", &Actor::roundElec);
    b.Field("facingLeft", &Actor::facingLeft);
    b.Field("scaleCharacter", &Actor::scaleCharacter);
    b.Field("moveSpeed", &Actor::moveSpeed);
    b.Field("deathTable", &Actor::deathTable);
  }

 protected:
  // The overlays a death table may name ("dieMagmaSkeleton", "roundElec").
  static const std::vector<std::string>& OverlayNames();

  void Awake() override;

  // The actor comes to life (from Unready) standing or already allowed to move.
  void Begin(bool moving);
  // Standing still from any living state but an attack, which ends on its own.
  void Stop();
  // An attack begins; `standStill` makes it return to Waiting, otherwise to the state it
  // interrupted. EndAttack returns there.
  void BeginAttack(bool standStill);
  void EndAttack();
  // The losing pose: no death, but no more acting.
  void Defeat();

  // The common start of a death, only while able to act: the state becomes Dead, the feet
  // move to kDeadFeetLayer, the fake ground shows and the body collider goes off. False when
  // the actor could not die (not started, already dead, defeated).
  bool BeginDeath();
  // Plays the table's death for `cause`; `done` runs when its animation first completes
  // (after the table's own steps at completion), once even for a looping one. A cause without an
  // entry, or a table that failed to load, plays nothing: the death then never completes.
  void PlayDeath(std::string_view cause, std::function<void()> done = {});

  // Plays `name` (the kind maps it to its skeleton's animation name) on track 0.
  void PlayAnim(std::string_view name, bool loop, std::function<void()> onComplete = {},
                bool noMix = false);

  // What a kind supplies: the full animation name, the causes its table must cover, and the
  // outside world (sound, its own death sound, pooled effects).
  virtual std::string AnimationName(std::string_view name) const { return std::string(name); }
  virtual const std::vector<std::string>& DeathCauses() const = 0;
  virtual void PlaySound(const std::string& name) = 0;
  virtual void PlayOwnDeathSound() {}
  virtual void SpawnDeathEffect(engine::PoolKind kind, engine::Vec2 at, float scale,
                                float seconds) = 0;

  ActorState state_ = ActorState::Unready;

 private:
  engine::GameObject* Overlay(const std::string& name) const;

  ActorState afterAttack_ = ActorState::Waiting;
  const DeathTable* deaths_ = nullptr;
};

}  // namespace game

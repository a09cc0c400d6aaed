#pragma once
// An enemy of a pull-the-pin level: it looks left and right along a horizontal line, runs to
// what it sees (the hero, and for some kinds meat or a dog), attacks on contact and dies by
// the level's hazards or the armed hero. Every finished death is counted toward the level's
// enemy goal. Dogs and police officers derive from it.

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "modes/pinpull/PinPullActor.h"
#include "modes/pinpull/PinPullTypes.h"

namespace game::pinpull {

class EnemyPinPullBase : public PinPullActor {
 public:
  engine::Ref<engine::Collider2D> onlyCharCollider;
  engine::Ref<engine::GameObject> targetObject;
  engine::Ref<engine::GameObject> attackCollider;
  std::vector<std::string> raycastLayer;  // layer names the sight lines can hit
  TypeEnemyPinPullDie typeEnemyPinPullDie = TypeEnemyPinPullDie::Normal;
  int weaponType = 0;   // police: 0 baton, 1 electric baton, 2 gun
  int targetValue = 0;  // 0 no target, 1 seen on the left, 2 on the right

  static constexpr float kSightLength = 10;

  EnemyPinPullBase();

  // Engine callbacks, in the order the kinds may refine them.
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  virtual void SetupStart();
  virtual void Idle() = 0;
  virtual void AudioDead(TypeEnemyPinPullDie cause);
  virtual void SetAnimationMove();
  virtual void Attack() = 0;
  virtual void Raycast();
  virtual void OnContact(engine::Collider2D& other) {}

  void Dead();
  void SetTypeDie(TypeEnemyPinPullDie type) { typeEnemyPinPullDie = type; }
  void StopMove();
  void ChangeDirectionMove() { Face(!facingLeft); }
  // It looks and moves while alive.
  bool CanCheck() const { return CanAim(); }
  engine::Rigidbody2D* body() const;

  template <class B>
  static void Reflect(B& b) {
    using C = EnemyPinPullBase;
    ReflectActor(b);
    b.Field("onlyCharCollider", &C::onlyCharCollider);
    b.Field("attackCollider", &C::attackCollider);
    b.Field("raycastLayer", &C::raycastLayer);
  }

 protected:
  const std::vector<std::string>& DeathCauses() const override;
  void PlayOwnDeathSound() override { AudioDead(typeEnemyPinPullDie); }
  // The hero when `go` is his object.
  static class CharacterPinPullBase* HeroOf(engine::GameObject* go);
  // Sight hits: the first collider on each side, or nullptr.
  engine::GameObject* SightHit(bool left, float height);
  // Looks for a new target on both sides; `accept` says what a hit may become.
  void LookForTarget(float height);
  void CheckLostTarget(float height);
  virtual bool AcceptsSighting(engine::GameObject& hit) const;
  void MoveToTarget();
  void FinishDeath();
  // The looped run animation of the kind.
  virtual void SetRunAnimation() = 0;

  engine::LayerMask mask_ = 0;
  bool deathCounted_ = false;  // a death is counted once, whatever its animation does next
};

}  // namespace game::pinpull

#pragma once
// An enemy of a pull-the-pin level: it looks left and right along a horizontal line, runs to
// what it sees (the hero, and for some kinds meat or a dog), attacks on contact and dies by
// the level's hazards or the armed hero. Every finished death is counted toward the level's
// enemy goal. Dogs and police officers derive from it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "modes/pinpull/PinPullTypes.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game::pinpull {

class CharacterAnimationController;

class EnemyPinPullBase : public engine::Component {
 public:
  engine::Ref<CharacterAnimationController> animationController;
  engine::Ref<engine::Collider2D> myCollider;
  engine::Ref<engine::Rigidbody2D> myBody;
  engine::Ref<engine::Collider2D> groundCollider;
  engine::Ref<engine::Collider2D> onlyCharCollider;
  engine::Ref<engine::GameObject> fakeGroundCollider;
  engine::Ref<engine::GameObject> mainSkeletonObject;
  float scaleCharacter = 0.26f;
  bool facingLeft = false;
  bool canAim = false;
  bool isDead = false;
  bool canMove = false;
  bool isRunning = false;
  float moveSpeed = 1.5f;
  float directionMove = 1;
  bool isFalling = false;
  bool isAttacking = false;
  engine::Ref<engine::GameObject> targetObject;
  engine::Ref<engine::GameObject> attackCollider;
  std::vector<std::string> raycastLayer;  // layer names the sight lines can hit
  bool canCheck = true;
  TypeEnemyPinPullDie typeEnemyPinPullDie = TypeEnemyPinPullDie::Normal;
  int weaponType = 0;  // police: 0 baton, 1 electric baton, 2 gun
  engine::Ref<engine::GameObject> dieMagmaSkeleton;
  engine::Ref<engine::GameObject> roundElec;
  int targetValue = 0;  // 0 no target, 1 seen on the left, 2 on the right

  static constexpr float kSightLength = 10;
  static constexpr int kDeadFeetLayer = 26;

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
  void ChangeDirectionMove();
  void SetMove(bool value) { canMove = value; }
  void SetOrderLayer(int order);
  void SetSortingLayer(const std::string& layer);
  // Faces left or right and applies the skeleton's mirrored scale.
  void Face(bool left);
  engine::Rigidbody2D* body() const;

  template <class B>
  static void Reflect(B& b) {
    using C = EnemyPinPullBase;
    b.Field("animationController", &C::animationController);
    b.Field("myCollider", &C::myCollider);
    b.Field("myBody", &C::myBody);
    b.Field("groundCollider", &C::groundCollider);
    b.Field("onlyCharCollider", &C::onlyCharCollider);
    b.Field("fakeGroundCollider", &C::fakeGroundCollider);
    b.Field("mainSkeletonObject", &C::mainSkeletonObject);
    b.Field("scaleCharacter", &C::scaleCharacter);
    b.Field("facingLeft", &C::facingLeft);
    b.Field("moveSpeed", &C::moveSpeed);
    b.Field("attackCollider", &C::attackCollider);
    b.Field("raycastLayer", &C::raycastLayer);
    b.Field("dieMagmaSkeleton", &C::dieMagmaSkeleton);
    b.Field("roundElec", &C::roundElec);
  }

 protected:
  void PlayAnim(const std::string& name, bool loop, std::function<void()> onComplete = {},
                bool noMix = false);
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

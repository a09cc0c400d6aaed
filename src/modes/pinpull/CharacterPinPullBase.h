#pragma once
// The hero of a pull-the-pin level. He walks by himself in the direction he faces whenever he
// may move; pins, flow triggers and enemies decide when that is. He takes the coin bag with a
// short celebration, fights enemies when armed and dies in one of eight ways.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "modes/pinpull/PinPullTypes.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game::pinpull {

class CharacterAnimationController;

class CharacterPinPullBase : public engine::Component {
 public:
  engine::Ref<CharacterAnimationController> animationController;
  engine::Ref<engine::Collider2D> myCollider;
  engine::Ref<engine::Rigidbody2D> myBody;
  engine::Ref<engine::Collider2D> groundCollider;
  engine::Ref<engine::GameObject> fakeGroundCollider;
  engine::Ref<engine::GameObject> getCoinRange;
  engine::Ref<engine::GameObject> magnet;
  engine::Ref<engine::GameObject> mainSkeletonObject;
  bool facingLeft = false;
  float scaleCharacter = 0.17f;
  int countEnemyTargetPlayer = 0;
  bool canAim = false;
  bool isDead = false;
  bool isAttacking = false;
  bool canMove = false;
  bool isRunning = false;
  float moveSpeed = 1.5f;
  float directionMove = 1;
  bool isFalling = false;
  TypeCollisionWin typeCollisionWin = TypeCollisionWin::Coin;
  TypeCharacterPinPullDie typeCharacterDie = TypeCharacterPinPullDie::Normal;
  float timeWaitWin = 0.5f;
  ItemPinPullType itemType = ItemPinPullType::None;
  bool doneMission = false;
  bool haveCoin = false;
  bool autoCollectCoin = false;
  bool canCollect = false;
  engine::Ref<engine::GameObject> dieMagmaSkeleton;
  engine::Ref<engine::GameObject> targetObject;
  engine::Ref<engine::GameObject> attackCollider;
  engine::Ref<CharacterAnimationController> textWin;
  engine::Ref<engine::GameObject> roundElec;

  // The physics layer the dead hero's feet move to, so nothing stands on him any more.
  static constexpr int kDeadFeetLayer = 26;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void StartGameTrigger();
  void StopMove(bool returnIdle);
  void SetMove(bool value) { canMove = value; }
  void ChangeDirectionMove(bool isLeft);
  void Idle();
  void CollectCoin();
  void OpenChest();
  void Fly();
  void Win();
  void WaitWin();
  void CheckItem(ItemPinPullType itemNeeded);
  void Dead();
  void PlayerDie();
  void Lose();
  void SetTypeWin(TypeCollisionWin type) { typeCollisionWin = type; }
  void SetTypeDie(TypeCharacterPinPullDie type) { typeCharacterDie = type; }
  bool CanTarget() const { return countEnemyTargetPlayer <= 0 && !isFalling; }
  void SetOrderLayer(int order);
  void SetSortingLayer(const std::string& layer);

  template <class B>
  static void Reflect(B& b) {
    using C = CharacterPinPullBase;
    b.Field("animationController", &C::animationController);
    b.Field("myCollider", &C::myCollider);
    b.Field("myBody", &C::myBody);
    b.Field("groundCollider", &C::groundCollider);
    b.Field("fakeGroundCollider", &C::fakeGroundCollider);
    b.Field("getCoinRange", &C::getCoinRange);
    b.Field("magnet", &C::magnet);
    b.Field("mainSkeletonObject", &C::mainSkeletonObject);
    b.Field("facingLeft", &C::facingLeft);
    b.Field("scaleCharacter", &C::scaleCharacter);
    b.Field("canMove", &C::canMove);
    b.Field("moveSpeed", &C::moveSpeed);
    b.Field("timeWaitWin", &C::timeWaitWin);
    b.Field("dieMagmaSkeleton", &C::dieMagmaSkeleton);
    b.Field("attackCollider", &C::attackCollider);
    b.Field("textWin", &C::textWin);
    b.Field("roundElec", &C::roundElec);
  }

 private:
  void PlayAnim(const std::string& name, bool loop, std::function<void()> onComplete = {},
                bool noMix = false);
  void OnCoinAnimationComplete();
  void OnAttackEvent();
  engine::Routine SetActiveMagnet();
  engine::Routine HapticSeries();
};

}  // namespace game::pinpull

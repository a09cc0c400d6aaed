#pragma once
// The hero of a pull-the-pin level. He walks by himself in the direction he faces whenever he
// may move; pins, flow triggers and enemies decide when that is. He takes the coin bag with a
// short celebration, fights enemies when armed and dies in one of eight ways.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "modes/pinpull/PinPullActor.h"
#include "modes/pinpull/PinPullTypes.h"

namespace game::pinpull {

class CharacterPinPullBase : public PinPullActor {
 public:
  engine::Ref<engine::GameObject> getCoinRange;
  engine::Ref<engine::GameObject> magnet;
  int countEnemyTargetPlayer = 0;
  TypeCollisionWin typeCollisionWin = TypeCollisionWin::Coin;
  TypeCharacterPinPullDie typeCharacterDie = TypeCharacterPinPullDie::Normal;
  float timeWaitWin = 0.5f;
  ItemPinPullType itemType = ItemPinPullType::None;
  // The coin-bag pickup, in the order it happens: the bag was touched, the pickup started,
  // loose coins fly to him, he carries the bag (the last two in either order).
  bool doneMission = false;
  bool canCollect = false;
  bool autoCollectCoin = false;
  bool haveCoin = false;
  engine::Ref<engine::GameObject> targetObject;
  engine::Ref<engine::GameObject> attackCollider;
  engine::Ref<CharacterAnimationController> textWin;

  // The skeleton skin worn over his own while he has the gas mask.
  static constexpr std::string_view kMaskSkin = "mask/mask";

  CharacterPinPullBase();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void StartGameTrigger();
  void StopMove(bool returnIdle);
  void ChangeDirectionMove(bool isLeft) { Face(isLeft); }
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

  template <class B>
  static void Reflect(B& b) {
    using C = CharacterPinPullBase;
    ReflectActor(b);
    b.Field("getCoinRange", &C::getCoinRange);
    b.Field("magnet", &C::magnet);
    b.Field("timeWaitWin", &C::timeWaitWin);
    b.Field("attackCollider", &C::attackCollider);
    b.Field("textWin", &C::textWin);
  }

 protected:
  const std::vector<std::string>& DeathCauses() const override;

 private:
  void OnCoinAnimationComplete();
  void OnAttackEvent();
  engine::Routine SetActiveMagnet();
  engine::Routine HapticSeries();
};

}  // namespace game::pinpull

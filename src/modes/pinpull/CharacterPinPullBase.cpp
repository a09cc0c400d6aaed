#include "modes/pinpull/CharacterPinPullBase.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/CameraPinPullController.h"
#include "modes/pinpull/CharacterAnimationController.h"
#include "modes/pinpull/ChestIngamePinPullController.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PinPullServices.h"
#include "shell/EventID.h"
#include "shell/UserConfig.h"

namespace game::pinpull {

namespace {
bool GameCanCheck() {
  auto* game = GamePinPullManager::Instance();
  return game && game->CanCheck();
}
void GameLose() {
  if (auto* game = GamePinPullManager::Instance()) game->Lose();
}
}  // namespace

void CharacterPinPullBase::PlayAnim(const std::string& name, bool loop,
                                    std::function<void()> onComplete, bool noMix) {
  if (animationController)
    animationController->SetAnimation(Pull(name), loop, 1, std::move(onComplete), noMix);
}

void CharacterPinPullBase::Start() {
  canAim = true;
  if (getCoinRange) getCoinRange->SetActive(false);
  itemType = ItemPinPullType::None;
  ChangeDirectionMove(facingLeft);
  // He walks in as soon as he exists; the camera starts close on him and zooms out.
  canMove = true;
  if (auto* cam = CameraPinPullController::Instance()) {
    cam->MoveToCharacter(false);
    cam->SetFollowPlayer(&transform());
  }
  if (auto* channel = world().Get<EventDispatcher>()) {
    engine::Ref<CharacterPinPullBase> self(this);
    channel->Register(
        EventID::AttackPlayer,
        [self](const std::any&) {
          if (self) self->OnAttackEvent();
        },
        LifetimeToken());
  }
}

void CharacterPinPullBase::FixedUpdate() {
  if (isDead || !myBody) return;
  engine::Vec2 v = myBody->velocity();
  if (canMove) {
    v.x = moveSpeed * directionMove;
    myBody->SetVelocity(v);
  }
  isFalling = v.y <= -0.1f;
}

void CharacterPinPullBase::Update() {
  if (isDead || !canMove || !myBody) return;
  engine::Vec2 v = myBody->velocity();
  if (std::abs(v.x) < 0.1f && std::abs(v.y) < 0.1f) {
    // During the intro he keeps the walk so the start trigger still finds him running.
    auto* game = GamePinPullManager::Instance();
    if (isRunning && !(game && game->IsIntro)) {
      isRunning = false;
      Idle();
    }
  } else if (!isRunning) {
    isRunning = true;
    if (haveCoin)
      PlayAnim("run_coin", true);
    else
      PlayAnim(itemType == ItemPinPullType::Weapon ? "weapon_run" : "run", true);
  }
}

void CharacterPinPullBase::ChangeDirectionMove(bool isLeft) {
  facingLeft = isLeft;
  directionMove = isLeft ? -1.0f : 1.0f;
  if (mainSkeletonObject)
    mainSkeletonObject->transform().SetLocalScale(
        {isLeft ? -scaleCharacter : scaleCharacter, scaleCharacter});
}

void CharacterPinPullBase::StopMove(bool returnIdle) {
  canMove = false;
  isRunning = false;
  // Stop on the spot rather than slide on.
  if (myBody && !isDead) myBody->SetVelocity({0, myBody->velocity().y});
  if (returnIdle) Idle();
}

void CharacterPinPullBase::Idle() {
  if (isAttacking) return;
  if (itemType == ItemPinPullType::Mask && animationController)
    animationController->SetSkin(std::to_string(UserConfig::Instance().CurrentSkinUsing()), 0);
  if (haveCoin) {
    PlayAnim("idle_coin", true);
  } else if (itemType == ItemPinPullType::Weapon) {
    PlayAnim("weapon_idle", true);
  } else {
    static const char* kIdles[] = {"idle", "idle2", "idle3"};
    PlayAnim(kIdles[world().random().Range(0, 3)], true);
  }
}

void CharacterPinPullBase::CollectCoin() {
  if (!doneMission || haveCoin || canCollect) return;
  canCollect = true;
  canMove = false;
  isRunning = false;
  if (myBody) myBody->SetVelocity({0, myBody->velocity().y});
  StartRoutine("SetActiveMagnet", SetActiveMagnet());
}

engine::Routine CharacterPinPullBase::SetActiveMagnet() {
  if (magnet) magnet->SetActive(true);
  co_await engine::Wait::Seconds(0.3);
  if (textWin) {
    textWin->gameObject().SetActive(true);
    textWin->SetAnimation("win" + std::to_string(world().random().Range(1, 7)), false);
  }
  if (HasAudio(world())) {
    StartRoutine("HapticSeries", HapticSeries());
    Shot(world(), "CollectCoinBag", 1, 0);
    Shot(world(), "TakeCoinBag", 1, 1.5f);
  }
  static const char* kCoins[] = {"coin1", "coin2", "coin3"};
  engine::Ref<CharacterPinPullBase> self(this);
  PlayAnim(kCoins[world().random().Range(0, 3)], false, [self] {
    if (self) self->OnCoinAnimationComplete();
  });
  co_await engine::Wait::Seconds(0.3);
  autoCollectCoin = true;
  if (getCoinRange) getCoinRange->SetActive(true);
  co_await engine::Wait::Seconds(0.3);
}

engine::Routine CharacterPinPullBase::HapticSeries() {
  for (int i = 0; i < 7; ++i) {
    co_await engine::Wait::Seconds(0.2);
    Haptic(world(), 5);
  }
}

void CharacterPinPullBase::OnCoinAnimationComplete() {
  if (haveCoin) return;  // the celebration completes once; a looping pose does not repeat it
  haveCoin = true;
  Idle();
  if (ChestIngamePinPullController::Instance().justOpen) {
    ChestIngamePinPullController::Instance().justOpen = false;
    if (auto* s = Services(world()); s && s->showChest) s->showChest();
  } else if (auto* level = LevelPinPullManager::Instance()) {
    level->CheckLevelType(LevelPinPullType::Coin);
  }
}

void CharacterPinPullBase::OpenChest() {
  PlayAnim(world().random().Range(0, 2) == 0 ? "open_chest" : "open_chest2", false);
  Haptic(world(), 15);
}

void CharacterPinPullBase::Fly() {
  engine::Ref<CharacterPinPullBase> self(this);
  PlayAnim("balloon", false);
  if (animationController) animationController->AddAnimation(Pull("balloon_up"), true, 0);
  if (myBody) {
    myBody->SetGravityScale(0);
    myBody->SetVelocity({0, 0});
  }
}

void CharacterPinPullBase::Win() {
  if (typeCollisionWin == TypeCollisionWin::Coin)
    Invoke("WaitWin", timeWaitWin, [this] { WaitWin(); });
  else
    WaitWin();
}

void CharacterPinPullBase::WaitWin() {
  if (GameCanCheck()) canMove = true;
}

void CharacterPinPullBase::StartGameTrigger() {
  if (!isRunning) return;
  canMove = false;
  isRunning = false;
  if (myBody) myBody->SetVelocity({0, myBody->velocity().y});
  Idle();
  if (auto* cam = CameraPinPullController::Instance()) {
    cam->ControlFollowPlayer(false, 0);
    cam->MoveCameraBack();
  }
}

void CharacterPinPullBase::CheckItem(ItemPinPullType itemNeeded) {
  if (itemType == itemNeeded) return;
  Dead();
  GameLose();
}

void CharacterPinPullBase::Dead() {
  if (!canAim || isDead) return;
  Haptic(world(), 10);
  canAim = false;
  isDead = true;
  canMove = false;
  if (groundCollider) groundCollider->gameObject().SetLayer(kDeadFeetLayer);
  if (fakeGroundCollider) fakeGroundCollider->SetActive(true);
  if (myCollider) myCollider->SetEnabled(false);

  bool audio = HasAudio(world());
  auto sound = [&](const char* name) {
    if (audio) Shot(world(), name, 1, 0);
  };
  engine::Ref<CharacterPinPullBase> self(this);
  switch (typeCharacterDie) {
    case TypeCharacterPinPullDie::Normal:
      sound("PlayerDie");
      PlayAnim("die_enemy", false);
      break;
    case TypeCharacterPinPullDie::Larva:
      sound("PlayerDieBurn");
      if (dieMagmaSkeleton) dieMagmaSkeleton->SetActive(true);
      PlayAnim("die_magma", false, [self] {
        if (self && self->dieMagmaSkeleton) self->dieMagmaSkeleton->SetActive(false);
      });
      break;
    case TypeCharacterPinPullDie::Axit:
      sound("PlayerDiePoison");
      PlayAnim("die_poison", false);
      break;
    case TypeCharacterPinPullDie::Elec:
      sound("PlayerDie");
      SpawnEffect(world(), engine::PoolKind::ElectricBlast, transform().position(), 0.8f, 3.0f);
      if (roundElec) roundElec->SetActive(true);
      PlayAnim("die_electric", true);
      break;
    case TypeCharacterPinPullDie::Laser:
      sound("PlayerDie");
      PlayAnim("die_laser", false, {}, true);
      break;
    case TypeCharacterPinPullDie::Bomb:
      sound("BeforeExplode");
      PlayAnim("die_bomb1", false);
      break;
    case TypeCharacterPinPullDie::Dynamite:
      sound("PlayerDie");
      PlayAnim("die_bomb2", false, {}, true);
      break;
    case TypeCharacterPinPullDie::Bit:
      sound("PlayerDie");
      PlayAnim("die_bit", true);
      break;
  }
}

void CharacterPinPullBase::PlayerDie() {
  Haptic(world(), 20);
  Dead();
  GameLose();
}

void CharacterPinPullBase::Lose() {
  if (!canAim) return;
  canAim = false;
  canMove = false;
  if (myBody) myBody->SetConstraints(true, false, true);
  PlayAnim("die_enemy", false);
  if (animationController) animationController->AddAnimation(Pull("die_enemy"), true, 0);
}

void CharacterPinPullBase::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (!go.CompareTag("enemy") || isDead || !canAim) return;
  if (itemType != ItemPinPullType::Weapon || targetObject) return;
  auto* enemy = go.GetComponentInParent<EnemyPinPullBase>();
  if (!enemy || enemy->isDead) return;
  isAttacking = true;
  targetObject = &enemy->gameObject();
  enemy->StopMove();
  engine::Ref<CharacterPinPullBase> self(this);
  PlayAnim("weapon_attack", false, [self] {
    if (!self) return;
    self->targetObject.Reset();
    self->isAttacking = false;
    auto* level = LevelPinPullManager::Instance();
    if (!(level && level->allEnemyDead)) self->Idle();
  });
}

void CharacterPinPullBase::OnAttackEvent() {
  if (!targetObject) return;
  if (attackCollider) attackCollider->SetActive(true);
  Haptic(world(), 15);
  Shot(world(), "PlayerSlash", 1, 0);
}

void CharacterPinPullBase::SetOrderLayer(int order) {
  if (animationController) animationController->SetOrderLayer(order);
}

void CharacterPinPullBase::SetSortingLayer(const std::string& layer) {
  if (animationController) animationController->SetSortingLayer(layer);
}

}  // namespace game::pinpull

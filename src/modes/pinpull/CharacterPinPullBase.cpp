/*
 * Runs the pin-pull hero from his walk-in through coin, chest and fight to a win, a death or a
 * defeat. FixedUpdate writes the walking velocity, and Update picks the run or idle animation from
 * the body's speed, with haveCoin and itemType choosing the variant. CollectCoin starts the
 * SetActiveMagnet routine, whose animation callback sets haveCoin and reports to the chest or the
 * level. A fight begins in OnTriggerEnter2D, lands its blow in OnAttackEvent and ends in the
 * animation's callback, with targetObject linking the three.
 */
#include "modes/pinpull/CharacterPinPullBase.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/CameraPinPullController.h"
#include "modes/pinpull/ChestState.h"
#include "modes/pinpull/EnemyPinPullBase.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PinPullServices.h"
#include "shell/CharacterAnimationController.h"
#include "shell/EventID.h"
#include "shell/UserConfig.h"

namespace game::pinpull {

namespace {
// With no game manager the answer is no, so WaitWin does not send the hero walking on.
bool GameCanCheck() {
  auto* game = GamePinPullManager::Instance();
  return game && game->CanCheck();
}
void GameLose() {
  if (auto* game = GamePinPullManager::Instance()) game->Lose();
}
}  // namespace

CharacterPinPullBase::CharacterPinPullBase() {
  scaleCharacter = 0.17f;
  deathTable = "Characters/Deaths/Hero";
}

const std::vector<std::string>& CharacterPinPullBase::DeathCauses() const {
  return CauseNames<TypeCharacterPinPullDie>();
}

void CharacterPinPullBase::Start() {
  if (getCoinRange) getCoinRange->SetActive(false);
  itemType = ItemPinPullType::None;
  Face(facingLeft);
  // He walks in as soon as he exists; the camera starts close on him and zooms out.
  Begin(true);
  if (auto* cam = CameraPinPullController::Instance()) {
    cam->MoveToCharacter(false);
    cam->SetFollowPlayer(&transform());
  }
  if (auto* channel = world().Get<EventDispatcher>()) {
    // This event drives the blow itself; OnTriggerEnter2D only starts the swing.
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
  if (IsDead() || !myBody) return;
  engine::Vec2 v = myBody->velocity();
  if (CanMove()) {
    // Only x is driven; y keeps the value physics gave it, so he still falls while walking.
    v.x = moveSpeed * directionMove;
    myBody->SetVelocity(v);
  }
  // A vertical speed of -0.1 or lower counts as falling, so slight jitter such as -0.05 does not.
  isFalling = v.y <= -0.1f;
}

void CharacterPinPullBase::Update() {
  if (!CanMove() || !myBody) return;
  engine::Vec2 v = myBody->velocity();
  // Both axes must be nearly still: a hero dropping straight down at (0, -3) counts as moving and
  // gets the run animation.
  if (std::abs(v.x) < 0.1f && std::abs(v.y) < 0.1f) {
    // During the intro he keeps the walk so the start trigger still finds him running.
    auto* game = GamePinPullManager::Instance();
    if (IsRunning() && !(game && game->IsIntro)) {
      SetRunning(false);
      Idle();
    }
  } else if (!IsRunning()) {
    SetRunning(true);
    if (haveCoin)
      PlayAnim(CharacterState::CoinRun, true);
    else
      PlayAnim(
          itemType == ItemPinPullType::Weapon ? CharacterState::WeaponRun : CharacterState::Run,
          true);
  }
}

void CharacterPinPullBase::StopMove(bool returnIdle) {
  Stop();
  // Stop on the spot rather than slide on.
  if (myBody && !IsDead()) myBody->SetVelocity({0, myBody->velocity().y});
  if (returnIdle) Idle();
}

void CharacterPinPullBase::Idle() {
  // A dead hero plays only his death, and a beaten one his losing pose, whoever stops him.
  if (IsAttacking() || IsDead() || state() == ActorState::Defeated) return;
  // The mask goes over his own skin, so the player sees him protected.
  if (itemType == ItemPinPullType::Mask && animationController)
    animationController->SetSkinMix(
        {std::to_string(UserConfig::Instance().CurrentSkinUsing()), std::string(kMaskSkin)});
  // The coin pose takes precedence over the weapon pose, the same order Update uses for running.
  if (haveCoin) {
    PlayAnim(CharacterState::CoinIdle, true);
  } else if (itemType == ItemPinPullType::Weapon) {
    PlayAnim(CharacterState::WeaponIdle, true);
  } else {
    // Only the first three idles are drawn.
    PlayAnim(CharacterState::Idle[world().random().Range(0, 3)], true);
  }
}

void CharacterPinPullBase::CollectCoin() {
  // canCollect marks a collection already under way. It turns away repeat calls during the
  // animation, before haveCoin is set.
  if (!doneMission || haveCoin || canCollect) return;
  canCollect = true;
  Stop();
  if (myBody) myBody->SetVelocity({0, myBody->velocity().y});
  StartRoutine("SetActiveMagnet", SetActiveMagnet());
}

// Timed from the call, the magnet shows at 0 s, the win text, sounds and animation start at 0.3 s,
// and the coin range opens at 0.6 s. haveCoin does not follow this clock; it waits for the
// animation's callback.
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
  engine::Ref<CharacterPinPullBase> self(this);
  PlayAnim(CharacterState::CollectCoin[world().random().Range(0, 3)], false, [self] {
    if (self) self->OnCoinAnimationComplete();
  });
  co_await engine::Wait::Seconds(0.3);
  autoCollectCoin = true;
  if (getCoinRange) getCoinRange->SetActive(true);
  co_await engine::Wait::Seconds(0.3);
}

// Its seven pulses take 7 x 0.2 = 1.4 s, so it runs as a separate routine and does not hold up the
// coin sequence.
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
  // A coin that follows a chest opening leads to the chest screen instead of the level check. The
  // shared flag is cleared first, so the next coin is not taken for a chest again.
  if (ChestState::Instance().justOpen) {
    ChestState::Instance().justOpen = false;
    if (auto* s = Services(world()); s && s->showChest) s->showChest();
  } else if (auto* level = LevelPinPullManager::Instance()) {
    level->CheckLevelType(LevelPinPullType::Coin);
  }
}

void CharacterPinPullBase::OpenChest() {
  PlayAnim(CharacterState::OpenChest[world().random().Range(0, 2)], false);
  Haptic(world(), 15);
}

void CharacterPinPullBase::Fly() {
  PlayAnim(CharacterState::Balloon[0], false);
  if (animationController)
    animationController->AddAnimation(Pull(CharacterState::Balloon[1]), true, 0);
  if (myBody) {
    // Without gravity or speed of his own, he moves with whatever he is parented to, such as the
    // balloon.
    myBody->SetGravityScale(0);
    myBody->SetVelocity({0, 0});
  }
}

// A coin win waits timeWaitWin seconds, any other goes on at once. WaitWin asks CanCheck after
// that delay, so the game's state at that moment decides whether he walks on.
void CharacterPinPullBase::Win() {
  if (typeCollisionWin == TypeCollisionWin::Coin)
    Invoke("WaitWin", timeWaitWin, [this] { WaitWin(); });
  else
    WaitWin();
}

void CharacterPinPullBase::WaitWin() {
  if (GameCanCheck()) SetMove(true);
}

void CharacterPinPullBase::StartGameTrigger() {
  if (!IsRunning()) return;
  Stop();
  if (myBody) myBody->SetVelocity({0, myBody->velocity().y});
  Idle();
  if (auto* cam = CameraPinPullController::Instance()) {
    // The follow is released before the glide, since a rig still tracking the hero would pull
    // against the tween to the origin. MoveCameraBack starts play on arrival.
    cam->ControlFollowPlayer(false, 0);
    cam->MoveCameraBack();
  }
}

// The held item must match exactly: a weapon does not help where a mask is needed, and the
// mismatch costs both the hero and the level.
void CharacterPinPullBase::CheckItem(ItemPinPullType itemNeeded) {
  if (itemType == itemNeeded) return;
  Dead();
  GameLose();
}

// Does nothing unless CanAim holds. typeCharacterDie has to be set before the call, because its
// name selects the death to play.
void CharacterPinPullBase::Dead() {
  if (!CanAim()) return;
  Haptic(world(), 10);
  BeginDeath();
  PlayDeath(CauseName(typeCharacterDie));
}

void CharacterPinPullBase::PlayerDie() {
  Haptic(world(), 20);
  Dead();
  GameLose();
}

void CharacterPinPullBase::Lose() {
  if (!CanAim()) return;
  Defeat();
  if (myBody) myBody->SetConstraints(true, false, true);
  // The pose plays once and is then queued again as a loop, so he stays in it.
  PlayAnim(CharacterState::Lose, false);
  if (animationController) animationController->AddAnimation(Pull(CharacterState::Lose), true, 0);
}

void CharacterPinPullBase::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& go = other.gameObject();
  if (!go.CompareTag("enemy") || !CanAim()) return;
  // targetObject doubles as the busy flag: while a swing has its target, other enemies touching
  // him are ignored.
  if (itemType != ItemPinPullType::Weapon || targetObject) return;
  auto* enemy = go.GetComponentInParent<EnemyPinPullBase>();
  if (!enemy || enemy->IsDead()) return;
  BeginAttack(false);
  targetObject = &enemy->gameObject();
  enemy->StopMove();
  engine::Ref<CharacterPinPullBase> self(this);
  PlayAnim(CharacterState::WeaponAttack, false, [self] {
    if (!self) return;
    self->targetObject.Reset();
    // The attack has to end before Idle is called, because Idle returns at once while he is
    // attacking.
    self->EndAttack();
    auto* level = LevelPinPullManager::Instance();
    // Once all enemies are dead, the idle pose is not started from here.
    if (!(level && level->allEnemyDead)) self->Idle();
  });
}

void CharacterPinPullBase::OnAttackEvent() {
  // Without a target the event is ignored, so the attack collider is switched on only during a
  // swing.
  if (!targetObject) return;
  if (attackCollider) attackCollider->SetActive(true);
  Haptic(world(), 15);
  Shot(world(), "PlayerSlash", 1, 0);
}

}  // namespace game::pinpull

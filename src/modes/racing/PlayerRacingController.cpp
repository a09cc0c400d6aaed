/*
 * Turns lane commands and collisions into tweens on the car, with a few flags deciding what is
 * accepted. A crash costs a life, then starts either recovery or the wreck, and in both cases
 * calls the police car up. When the police later falls back it sets speedUp here, and Update
 * counts that down and tells the road to slow again.
 */
#include "modes/racing/PlayerRacingController.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/kit/PoolingManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/racing/LevelRacingManager.h"
#include "modes/racing/PoliceRacingController.h"
#include "modes/racing/RacingTags.h"
#include "shell/AudioManager.h"
#include "shell/EventID.h"
#include "shell/UserConfig.h"
#include "shell/Vibration.h"

namespace game::racing {

namespace tween = engine::tween;

void PlayerRacingController::Awake() {
  if (!playerSprite) playerSprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>();
}

void PlayerRacingController::Start() {
  int wanted = UserConfig::Instance().CurrentCarUsing();
  // The same index later picks the damaged picture, so it must fit both lists: with 5 skins and 4
  // damaged ones, car 4 falls back to 0.
  bool known = wanted >= 0 && static_cast<size_t>(wanted) < listSkin.size() &&
               static_cast<size_t>(wanted) < listSkinBroke.size();
  carIndex_ = known ? wanted : 0;
  if (!known)
    engine::Debug::LogError("CurrentCarUsing " + std::to_string(wanted) +
                            " is not one of the racing car pictures; showing car 0");
  // Index 0 still needs the size check, since the lists may be empty.
  if (auto* sprite = playerSprite.Get(); sprite && carIndex_ < static_cast<int>(listSkin.size()))
    sprite->sprite = listSkin[static_cast<size_t>(carIndex_)];
  currspeedUpTime = speedUpTime;
}

void PlayerRacingController::Update() {
  if (!speedUp) return;
  currspeedUpTime -= time().deltaTime;
  if (currspeedUpTime > 0) return;
  // Cleared before posting, because RoadMover reads speedUp in its handler: still true would
  // restart the fast phase instead of easing back to normal.
  speedUp = false;
  currspeedUpTime = speedUpTime;
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::SpeedUpRacing);
}

void PlayerRacingController::AttemptMove(int xDir) {
  auto* level = LevelRacingManager::Instance();
  if (reviving || isMoving || isDead_ || isWin_ || !level || !level->startGame) return;
  if (xDir > 0)
    MoveRight();
  else if (xDir < 0)
    MoveLeft();
}

void PlayerRacingController::MoveRight() {
  // Lanes are -1, 0 and 1, so a positive index means the car is already in the right one.
  if (posIndex_ > 0) return;
  ChangeLane(1);
}

void PlayerRacingController::MoveLeft() {
  if (posIndex_ < 0) return;
  ChangeLane(-1);
}

void PlayerRacingController::ChangeLane(int dir) {
  auto& t = transform();
  // At the default timings the slide ends after 0.3 s and the lean after 0.2 + 0.15 = 0.35 s, so a
  // prompt next command can cut off the last of the straightening.
  tween::Kill(t);
  isMoving = true;
  // The car leans into the turn (clockwise when turning right) and straightens.
  tween::Rotate(t, -kTilt * static_cast<float>(dir), kTiltSeconds)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([&t] { tween::Rotate(t, 0, kTiltBackSeconds).SetEase(engine::Ease::Linear); });
  tween::MoveX(t, t.position().x + LevelRacingManager::kLaneWidth * static_cast<float>(dir),
               timeTurn)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { isMoving = false; });
  // Counts the target lane from the start of the slide, so a police car pulling up meanwhile
  // places itself by where the player is heading.
  posIndex_ += dir;
}

void PlayerRacingController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(tags::kStone)) return;
  // Untouchable while recovering, and once speeding off: the race is already won.
  if (reviving || isWin_) return;
  Crash(other.gameObject());
}

void PlayerRacingController::Crash(engine::GameObject& obstacle) {
  auto& pools = engine::PoolingManager::Of(world());
  if (engine::GameObject* boom = pools.GetObject(engine::PoolKind::Boom, transform().position())) {
    boom->transform().SetLocalScale({kBoomScale, kBoomScale});
    pools.DisableObject(*boom, kBoomSeconds);
  }
  if (auto* audio = AudioManager::Instance()) audio->Shot("CarExplode", 1, 0);
  obstacle.SetActive(false);
  // A wrecked car that is hit again still shows the explosion and hides the obstacle, but loses no
  // more lives.
  if (isDead_) return;
  Vibration::Vibrate(world(), kCrashHaptic);
  --life;
  // With the default two lives, the first crash leaves 1 and starts the recovery; the second
  // leaves 0 and wrecks the car.
  if (life <= 0) {
    isDead_ = true;
  } else {
    reviving = true;
    StartRoutine("Blink", Blink());
    if (auto* sprite = playerSprite.Get();
        sprite && carIndex_ < static_cast<int>(listSkinBroke.size()))
      sprite->sprite = listSkinBroke[static_cast<size_t>(carIndex_)];
    if (auto* s = smoke.Get()) s->SetActive(true);
  }
  // Runs after either outcome: on arrival the police reads IsDead to choose between losing the
  // race and falling back.
  if (auto* level = LevelRacingManager::Instance())
    if (auto* police = level->police.Get()) police->MoveForward();
}

engine::Routine PlayerRacingController::Blink() {
  // Three blinks of a second each; the car cannot crash until the last one ends.
  while (reviving || fadeTime > 0) {
    if (auto* sprite = playerSprite.Get()) tween::Fade(*sprite, kBlinkAlpha, kBlinkHalfSeconds);
    co_await engine::Wait::Seconds(kBlinkHalfSeconds);
    if (auto* sprite = playerSprite.Get()) tween::Fade(*sprite, 1, kBlinkHalfSeconds);
    co_await engine::Wait::Seconds(kBlinkHalfSeconds);
    if (--fadeTime <= 0) reviving = false;
  }
}

void PlayerRacingController::MoveForward() {
  // Set before the tween so that lane commands are refused and obstacles ignored all the way up.
  isWin_ = true;
  auto& t = transform();
  tween::MoveY(t, t.position().y + kSpeedOffDistance, kSpeedOffSeconds)
      .SetEase(engine::Ease::Linear);
}

}  // namespace game::racing

/*
 * Drives the end of a level in two stages. Active starts the looping rotor hum; later the first
 * Player collider to enter the trigger while the level is playing wins the game and starts the
 * FlyAway routine. That routine hides the rig, shows the banner and moves the helicopter off, with
 * a pause before boarding and another before take-off.
 */
#include "modes/balloon/Helicopter.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/BrevikManager.h"

namespace game::balloon {

void Helicopter::Awake() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void Helicopter::Active() {
  auto* source = audioSource.Get();
  if (!source || !SoundEffectsOn()) return;
  source->clip = "HelicopterIdle";
  source->loop = true;
  source->Play();
}

void Helicopter::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isActivation || !other.gameObject().CompareTag("Player")) return;
  auto* manager = BrevikManager::Instance();
  // A popped balloon drifting in does not win.
  if (!manager || !manager->IsPlaying()) return;
  // Latched only after the playing check, so a contact refused there leaves the goal open for a
  // later one.
  isActivation = true;
  if (auto* camera = CameraManager::Instance()) camera->FollowNothing();
  manager->WinGame();
  engine::Transform* rig = other.transform().parent();
  StartRoutine("FlyAway", FlyAway(rig ? &rig->gameObject() : &other.gameObject()));
}

engine::Routine Helicopter::FlyAway(engine::Ref<engine::GameObject> rig) {
  co_await engine::Wait::Seconds(kBoardPause);
  Buzz(world(), 5);
  // Resolved after the wait, because the rig may be destroyed during it.
  if (auto* r = rig.Get()) r->SetActive(false);
  if (auto* banner = textWin.Get()) {
    banner->gameObject().SetActive(true);
    banner->SetAnimation(0, "win" + std::to_string(world().random().Range(1, 7)), false);
  }
  if (auto* g = graphic.Get()) g->SetAnimation(0, "fly", true);
  PlaySound("HelicopterFly");
  co_await engine::Wait::Seconds(kTakeOffPause);
  if (auto* source = audioSource.Get()) source->Stop();
  engine::Transform& t = transform();
  // The x scale sets the side as well as the distance: scale 1 flies 20 units right, scale -1
  // flies 20 units left.
  engine::tween::MoveX(t, t.position().x + kFlyDistance * t.localScale().x, kFlySeconds)
      .SetEase(engine::Ease::Linear);
}

}  // namespace game::balloon

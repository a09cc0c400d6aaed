/*
 * Ends the level once something tagged Player enters: event, shout, camera, then the balloon's
 * win.
 */
#include "modes/balloon/DoorCompleteGame.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/BalloonFeedback.h"
#include "shell/EventVariables.h"

namespace game::balloon {

void DoorCompleteGame::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isActivation || !other.gameObject().CompareTag("Player")) return;
  // Set before the event goes out, so a further entry cannot win twice.
  isActivation = true;
  Raise(world(), EventVariables::ActiveNextRoom);
  PlaySound("PlayerShout");
  if (auto* camera = CameraManager::Instance()) camera->SetTargetFollow(&other.transform());
  if (auto* balloon = other.gameObject().GetComponentInParent<Balloon>()) balloon->WinGame();
  // Last, after camera and balloon have been told.
  gameObject().SetActive(false);
}

}  // namespace game::balloon

/*
 * Closes a finished room and sends the camera one room up, if there is one.
 */
#include "modes/balloon/DoorNextRoom.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/LevelManager.h"
#include "shell/EventVariables.h"

namespace game::balloon {

void DoorNextRoom::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player") || isActivation) return;
  auto* camera = CameraManager::Instance();
  // Leaves isActivation clear, so a door touched too early still works later.
  if (!camera || camera->idRoomCurrent != ID) return;
  isActivation = true;
  // Listeners still see the room being left.
  Raise(world(), EventVariables::ActiveNextRoom);
  auto* level = LevelManager::Instance();
  int rooms = level ? level->roomCount() : 0;
  // With 5 rooms, rooms 0 to 3 move on; in room 4 the door just closes.
  if (camera->idRoomCurrent < rooms - 1)
    camera->OnStartLevelBrevik(camera->idRoomCurrent + 1, true);
  gameObject().SetActive(false);
}

}  // namespace game::balloon

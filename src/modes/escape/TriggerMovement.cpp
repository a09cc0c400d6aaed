/*
 * Turns a prisoner to the trigger's left or right, moves its bomb anchor to the new front side and
 * has the camera re-targeted and re-framed.
 */
#include "modes/escape/TriggerMovement.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "modes/escape/PrisonMovement.h"
#include "shell/CameraManager.h"
#include "shell/EventVariables.h"

namespace game::escape {

void TriggerMovement::EnterWithPlayer(PrisonMovement& player) {
  if (auto* bus = world().Get<engine::EventBus>()) bus->Emit(EventVariables::ResetTargetCamera);
  // Up, Down and None match neither test, so the prisoner keeps its heading.
  if (direction == eDirection::Left) player.directionInput = -1;
  if (direction == eDirection::Right) player.directionInput = 1;
  if (auto* anchor = player.anchorBomb.Get()) {
    engine::Vec2 p = anchor->localPosition();
    // With directionInput at -1 the anchor's x becomes -0.8, whatever it was before; y is kept.
    anchor->SetLocalPosition({player.directionInput * kBombAnchorX, p.y});
  }
  if (auto* camera = CameraManager::Instance()) camera->ChangeScreenX(player.directionInput == 1);
}

}  // namespace game::escape

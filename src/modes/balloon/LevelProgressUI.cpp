/*
 * Shows one image of the row by index: 0 at Start, then the room number carried by each ActiveRoom
 * event. The listener is registered in OnEnable and removed in OnDisable through the id kept in
 * listener_.
 */
#include "modes/balloon/LevelProgressUI.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "shell/EventID.h"

namespace game::balloon {

void LevelProgressUI::Start() { ShowOnly(0); }

void LevelProgressUI::ShowOnly(int index) {
  for (size_t i = 0; i < imgCheck.size(); ++i)
    if (auto* img = imgCheck[i].Get()) img->gameObject().SetActive(static_cast<int>(i) == index);
}

void LevelProgressUI::OnEnable() {
  if (auto* channel = world().Get<EventDispatcher>())
    listener_ = channel->Register(
        EventID::ActiveRoom,
        [this](const std::any& p) {
          // A payload that is not an int casts to null and leaves the row unchanged.
          if (auto* n = std::any_cast<int>(&p)) ShowOnly(*n);
        },
        LifetimeToken());
}

void LevelProgressUI::OnDisable() {
  if (auto* channel = world().Get<EventDispatcher>()) channel->Remove(listener_);
}

}  // namespace game::balloon

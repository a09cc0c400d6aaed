/*
 * Keeps the row of room bars in step with the level being played. The room count comes from the
 * LevelManager or the LoadLevel event, and the current room from CurrentRoom(). ShowBars redraws
 * the whole row from those two values, while NextRoom changes just the bars involved when a room
 * is left.
 */
#include "modes/balloon/BrevikGameMenu.h"

#include <any>
#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/LevelManager.h"
#include "shell/EventVariables.h"
#include "shell/UserConfig.h"

namespace game::balloon {

void BrevikGameMenu::Start() {
  IngameMenu::Start();
  auto* bus = world().Get<engine::EventBus>();
  if (!bus) return;
  bus->Subscribe(
      EventVariables::ActiveNextRoom, [this](const std::any&) { NextRoom(); }, LifetimeToken());
  bus->Subscribe(
      EventVariables::LoadLevel,
      [this](const std::any& payload) {
        if (auto* n = std::any_cast<int>(&payload)) roomCount = *n;
        ShowBars();
      },
      LifetimeToken());
  // The level may already be in place when the menu starts, and its LoadLevel event already past,
  // so the count is also read directly.
  if (auto* level = LevelManager::Instance()) roomCount = level->roomCount();
  ShowBars();
}

void BrevikGameMenu::SetInfoLevel() {
  IngameMenu::SetInfoLevel();
  if (auto* t = levelTxt.Get())
    t->SetText("Level " + std::to_string(UserConfig::Instance().LevelPlay()));
  ShowBars();
}

void BrevikGameMenu::ShowBars() {
  int room = CurrentRoom();
  for (size_t i = 0; i < levelBars.size(); ++i) {
    LevelBar* bar = levelBars[i].Get();
    if (!bar) continue;
    int b = static_cast<int>(i);
    // A level with a single room shows no bars. With 3 rooms, 5 bars and room 1 in play, bar 0 is
    // done, bar 1 active, bar 2 inactive, and bars 3 and 4 are hidden.
    bool shown = roomCount > 1 && b < roomCount;
    bar->gameObject().SetActive(shown);
    if (!shown) continue;
    if (b < room)
      bar->DoneLevel();
    else if (b == room)
      bar->ActiveLevel();
    else
      bar->InactiveLevel();
  }
}

void BrevikGameMenu::NextRoom() {
  // Heard before the camera moves on: the room still in play is the one being left.
  int room = CurrentRoom();
  // Gives null for an index outside the row as well as for an empty slot, so the callers need one
  // test.
  auto at = [this](int b) -> LevelBar* {
    return b >= 0 && b < static_cast<int>(levelBars.size()) ? levelBars[size_t(b)].Get() : nullptr;
  };
  // Leaving room 1 lights bar 2 and ticks off bar 1. From room 2 onwards only the bar being left
  // changes.
  if (room <= 1)
    if (LevelBar* next = at(room + 1)) next->ActiveLevel();
  if (LevelBar* current = at(room)) current->DoneLevel();
}

void BrevikGameMenu::ActivateCharacterMagnet() {
  auto* level = LevelManager::Instance();
  engine::Transform* balloon = level ? level->ballon.Get() : nullptr;
  if (auto* b = balloon ? balloon->gameObject().GetComponent<Balloon>() : nullptr)
    b->ActiveMagnet();
}

void BrevikGameMenu::ResetRoomCamera() {
  if (auto* camera = CameraManager::Instance()) camera->idRoomCurrent = 0;
}

}  // namespace game::balloon

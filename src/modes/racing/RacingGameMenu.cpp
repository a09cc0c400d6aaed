/*
 * Puts the race's whole seconds left into the menu's text, pulling the value from the race manager
 * whenever the event arrives.
 */
#include "modes/racing/RacingGameMenu.h"

#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/World.h"
#include "modes/racing/LevelRacingManager.h"
#include "shell/EventID.h"

namespace game::racing {

void RacingGameMenu::Start() {
  IngameMenu::Start();
  // The callback captures this, so it is registered with the component's lifetime token.
  if (auto* channel = world().Get<EventDispatcher>())
    channel->Register(
        EventID::UpdateRacingTime, [this](const std::any&) { UpdateTime(); }, LifetimeToken());
  UpdateTime();
}

void RacingGameMenu::UpdateTime() {
  auto* text = timeCountdownTxt.Get();
  if (!text) return;
  auto* level = LevelRacingManager::Instance();
  // Without a race manager the badge shows the full 20 seconds.
  int seconds =
      level ? level->GetTimneCountdown() : static_cast<int>(LevelRacingManager::kRaceSeconds);
  text->SetText(std::to_string(seconds));
}

}  // namespace game::racing

/*
 * Runs the level bar's buttons: Start wires them and calls Reset, and replay and skip both end in
 * a fade back into play. The hooks are read at each tap, so the mode may set them after Start.
 */
#include "ui/GameMenu.h"

#include "engine/core/World.h"
#include "shell/EventID.h"
#include "shell/GameManager.h"
#include "shell/TrackingManager.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"

namespace game {

void GameMenu::Start() {
  if (engine::Button* b = replayButton.Get()) b->onClick.AddListener([this] { Replay(); }, *this);
  if (engine::Button* b = pauseButton.Get()) b->onClick.AddListener([this] { Pause(); }, *this);
  if (engine::Button* b = skipLevelButton.Get()) b->onClick.AddListener([this] { Skip(); }, *this);
  if (auto* channel = world().Get<EventDispatcher>())
    channel->Register(
        EventID::ResetGameMenu, [this](const std::any&) { Reset(); }, LifetimeToken());
  // Only `bar` is hidden; the listeners above are registered either way.
  if (engine::GameObject* b = bar.Get()) b->SetActive(DeveloperPlay());
  Reset();
}

bool GameMenu::DeveloperPlay() {
  auto* gm = GameManager::Instance();
  return gm && (gm->isTest || gm->directLevel);
}

void GameMenu::Reset() {
  if (engine::Text* t = levelTxt.Get())
    t->SetText("LEVEL " + std::to_string(UserConfig::Instance().LevelPullThePin()));
  for (auto* button : {replayButton.Get(), pauseButton.Get(), skipLevelButton.Get()})
    if (button) button->interactable = true;
}

void GameMenu::Replay() {
  if (levelSettled && levelSettled()) return;
  // Stops a second tap from asking for another fade; Reset enables the button again.
  if (engine::Button* b = replayButton.Get()) b->interactable = false;
  if (auto* t = TransitionMenu::Instance()) t->Fade(eTypeTransition::ToIngame, true);
}

void GameMenu::Skip() {
  if (!flowRunning || !flowRunning()) return;
  UserConfig& user = UserConfig::Instance();
  // Both counters move before the fade so that the next level is the one loaded. Tracking reads
  // LevelPlay after the step: skipping from 7 sends "lv_com_8".
  user.LevelPullThePin.Set(user.LevelPullThePin() + 1);
  user.LevelPlay.Set(user.LevelPlay() + 1);
  user.IsNewLevel.Set(0);
  TrackingManager::Track("lv_com_" + std::to_string(user.LevelPlay()));
  if (auto* t = TransitionMenu::Instance()) t->Fade(eTypeTransition::ToIngame, true);
}

}  // namespace game

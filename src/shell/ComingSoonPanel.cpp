#include "shell/ComingSoonPanel.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "shell/EventVariables.h"
#include "shell/LoadLevel.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"

namespace game {

void ComingSoonPanel::Start() {
  if (auto* b = continueButton.Get())
    b->onClick.AddListener([this] { PressedContinueBtn(); }, *this);
  // A level of the mode was placed after all (the scene's loader raises "LoadLevel" once it
  // is): the mode is there, so the panel steps aside.
  if (auto* loader = LoadLevel::Instance(); loader && loader->currentLevel) {
    gameObject().SetActive(false);
    return;
  }
  if (auto* bus = world().Get<engine::EventBus>())
    bus->Subscribe(
        EventVariables::LoadLevel, [this](const std::any&) { gameObject().SetActive(false); },
        LifetimeToken());
}

void ComingSoonPanel::PressedContinueBtn() {
  if (skipsEntry) {
    auto& user = UserConfig::Instance();
    int count = 0;
    if (auto* config = RemoteConfigStore::Instance())
      count = static_cast<int>(config->levelConfig.Lv.size());
    // Past the last entry there is nothing to skip to: stay, rather than run off the list.
    if (user.LevelPlay() < count) {
      user.SetLevelPlay(user.LevelPlay() + 1);
      user.SetLevelPlayUnlocked(std::max(user.LevelPlayUnlocked(), user.LevelPlay()));
    }
  }
  if (auto* menu = TransitionMenu::Instance()) menu->Fade(eTypeTransition::ToIngame);
}

}  // namespace game

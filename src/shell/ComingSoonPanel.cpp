#include "shell/ComingSoonPanel.h"

#include <algorithm>

#include "shell/RemoteConfigStore.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"

namespace game {

void ComingSoonPanel::Start() {
  if (auto* b = continueButton.Get())
    b->onClick.AddListener([this] { PressedContinueBtn(); }, *this);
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

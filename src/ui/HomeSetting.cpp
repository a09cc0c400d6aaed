/*
 * Plays the click sound and switches to the settings page, skipping a manager that has no
 * instance.
 */
#include "ui/HomeSetting.h"

#include "shell/AudioManager.h"
#include "shell/UIManager.h"

namespace game {

void HomeSetting::SettingClick() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
  if (UIManager* pages = UIManager::Instance()) pages->ShowPage(kPage);
}

}  // namespace game

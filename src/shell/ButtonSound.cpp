/*
 * Plays a click sound for the button and, each time the component is enabled, copies the saved
 * sound switches into the toggle that Awake looked up.
 */
#include "shell/ButtonSound.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Toggle.h"
#include "shell/AudioManager.h"
#include "shell/GameData.h"

namespace game {

void ButtonSound::Awake() {
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.AddListener(
        [] {
          if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button", 1, 0);
        },
        *this);
  toggle_ = GetComponent<engine::Toggle>();
}

void ButtonSound::OnEnable() {
  engine::Toggle* toggle = toggle_.Get();
  if (!toggle || isVibrate) return;
  GameData* data = GameData::I();
  if (!data) return;
  bool on = isMusic ? data->Music() : data->SoundFX();
  // isAll overrides isMusic: with music on and effects off, the toggle shows off.
  if (isAll) on = data->Music() && data->SoundFX();
  // Shown, not changed: the settings handlers listening to the toggle are not told.
  toggle->SetIsOn(on, false);
}

}  // namespace game

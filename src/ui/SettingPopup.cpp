/*
 * Keeps three switches in step with the stored settings and offers the ways out of the popup.
 * Start wires the controls to their handlers; Init, run on each showing, posts the pause event,
 * hides the banner and loads the stored values into the switches. A flipped switch then updates
 * its off-image first and stores the value after that. Controls and services are looked up and
 * null-checked at each use, so a missing one skips only its own step.
 */
#include "ui/SettingPopup.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/EventID.h"
#include "shell/GameData.h"
#include "shell/TransitionMenu.h"

namespace game {

namespace {
// The image a switch shows while it is off follows the switch.
void ShowOffImage(engine::Toggle* toggle, bool on) {
  if (!toggle) return;
  // The image is the inverse of the switch: on = true hides it, on = false shows it.
  if (engine::GameObject* off = toggle->offGraphic.Get()) off->SetActive(!on);
}
}  // namespace

bool SettingPopup::CheckReferences(std::string& field, std::string& message) const {
  const std::pair<const char*, const engine::Ref<engine::Toggle>*> toggles[] = {
      {"soundToggle", &soundToggle},
      {"musicToggle", &musicToggle},
      {"vibrateToggle", &vibrateToggle}};
  // Stops at the first problem, in the order sound, music, vibration, so one call reports one
  // field. The buttons are not checked; Start and Init skip them when unset.
  for (const auto& [name, toggle] : toggles) {
    if (!*toggle) {
      field = name;
      message = "the settings popup needs this switch";
      return false;
    }
    // Must come after the null check above, since it reaches through the toggle.
    if (!(*toggle)->offGraphic) {
      field = name;
      message = "a settings switch needs its off-image (the toggle's offGraphic)";
      return false;
    }
  }
  return true;
}

void SettingPopup::Start() {
  if (engine::Toggle* t = soundToggle.Get())
    t->onValueChanged.AddListener([this](bool on) { ToggleSound(on); }, *this);
  if (engine::Toggle* t = musicToggle.Get())
    t->onValueChanged.AddListener([this](bool on) { ToggleMusic(on); }, *this);
  if (engine::Toggle* t = vibrateToggle.Get())
    t->onValueChanged.AddListener([this](bool on) { ToggleVibrate(on); }, *this);
  if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener([this] { CloseClick(); }, *this);
  if (engine::Button* b = resumeButton.Get())
    b->onClick.AddListener([this] { CloseClick(); }, *this);
  if (engine::Button* b = homeButton.Get()) b->onClick.AddListener([this] { HomeClick(); }, *this);
}

void SettingPopup::Init(const Params& params) {
  BaseUIMenu::Init(params);
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::PauseGame);
  if (API* api = API::Instance()) api->HideBanner();
  ShowSaved();
  bool inHome = world().scenes().activeSceneName() == kHomeSceneName;
  if (engine::Button* b = homeButton.Get()) b->gameObject().SetActive(!inHome);
  if (engine::Button* b = resumeButton.Get()) b->gameObject().SetActive(!inHome);
}

void SettingPopup::ShowSaved() {
  // Without a data record every switch shows as on.
  GameData* data = GameData::I();
  const std::pair<engine::Toggle*, bool> saved[] = {
      {soundToggle.Get(), data ? data->SoundFX() : true},
      {musicToggle.Get(), data ? data->Music() : true},
      {vibrateToggle.Get(), data ? data->Vibrate() : true}};
  for (const auto& [toggle, on] : saved) {
    if (!toggle) continue;
    toggle->SetIsOn(on, false);
    // Set here directly, so the image does not depend on a change callback. A stored false gives a
    // switch that is off with its image visible.
    ShowOffImage(toggle, on);
  }
}

void SettingPopup::ToggleSound(bool on) {
  ShowOffImage(soundToggle.Get(), on);
  // The record is written directly only when there is no audio manager; otherwise the manager does
  // both jobs.
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->SetSoundFX(on);  // stores it in the record too
  } else if (GameData* data = GameData::I()) {
    data->SetSoundFX(on);
  }
}

void SettingPopup::ToggleMusic(bool on) {
  ShowOffImage(musicToggle.Get(), on);
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->SetMusic(on);
  } else if (GameData* data = GameData::I()) {
    data->SetMusic(on);
  }
}

void SettingPopup::ToggleVibrate(bool on) {
  ShowOffImage(vibrateToggle.Get(), on);
  if (GameData* data = GameData::I()) data->SetVibrate(on);
}

void SettingPopup::CloseClick() {
  // Close and resume both land here; the check keeps a click on an already closed popup from
  // popping again.
  if (isOpen()) Pop();
}

void SettingPopup::HomeClick() {
  engine::Ref<SettingPopup> self(this);
  // Runs when the ad call reports back, by which time the popup may be gone, hence the Ref instead
  // of this. The result is ignored, and the fade starts even if there is no popup left to close.
  auto home = [self](bool) {
    if (SettingPopup* popup = self.Get(); popup && popup->isOpen()) popup->Pop();
    // Asked as a way home, so that with a separate home scene the player lands there; without
    // one it reloads the entry's scene, whose in-game menu shows the home overlay.
    if (auto* t = TransitionMenu::Instance()) t->Fade(eTypeTransition::ToHome, true);
  };
  if (API* api = API::Instance()) {
    api->ShowFull(home, AnalyticID::InterPlaceID::BackHome);
  } else {
    home(true);
  }
}

}  // namespace game

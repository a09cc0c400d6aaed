#pragma once
// The settings popup: sound, music and vibration switches (each with an image that marks it
// off), home, resume and close. Opening it pauses the level; it hides the banner whenever it
// shows. In the home scene ("MainMenu") there is no level to resume or leave, so home and resume
// are hidden there.

#include "engine/canvas/Button.h"
#include "engine/canvas/Toggle.h"
#include "engine/core/Ref.h"
#include "shell/BaseUIMenu.h"

namespace game {

class SettingPopup : public BaseUIMenu {
 public:
  static constexpr const char* kHomeSceneName = "MainMenu";

  engine::Ref<engine::Button> homeButton;
  engine::Ref<engine::Button> resumeButton;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> musicToggle;
  engine::Ref<engine::Toggle> vibrateToggle;

  void Start() override;
  void Init(const Params& params) override;

  void ToggleSound(bool on);
  void ToggleMusic(bool on);
  void ToggleVibrate(bool on);
  void CloseClick();
  // Home: an interstitial ("BackHome"), then the fade home once it has closed.
  void HomeClick();

  bool CheckReferences(std::string& field, std::string& message) const override;

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("homeButton", &SettingPopup::homeButton);
    b.Field("resumeButton", &SettingPopup::resumeButton);
    b.Field("closeBtn", &SettingPopup::closeBtn);
    b.Field("soundToggle", &SettingPopup::soundToggle);
    b.Field("musicToggle", &SettingPopup::musicToggle);
    b.Field("vibrateToggle", &SettingPopup::vibrateToggle);
  }

 private:
  void ShowSaved();
};

}  // namespace game

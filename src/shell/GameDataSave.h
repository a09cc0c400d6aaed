#pragma once
// The saved settings record "GameDataSave": sound switches and volumes, daily-reward and
// lucky-spin state, lottery counter. Stored as a JSON object of these fields by name.

#include <string>

#include "engine/core/Reflection.h"

namespace game {

struct GameDataSave {
  bool MuteAll = false;
  bool Music = true;
  bool SoundFX = true;
  bool Vibrate = true;
  float MasterVolume = 1.0f;
  float MusicVolume = 1.0f;
  float SoundFXVolume = 1.0f;
  bool FirstOpen = false;
  int indexOfDayDaily = 0;
  int dayClamReward = 0;
  float StartAngleSpin = 0.0f;
  std::string TimeSpin;
  int numberSpin = 0;
  int CountRewardLottery = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("MuteAll", &GameDataSave::MuteAll);
    b.Field("Music", &GameDataSave::Music);
    b.Field("SoundFX", &GameDataSave::SoundFX);
    b.Field("Vibrate", &GameDataSave::Vibrate);
    b.Field("MasterVolume", &GameDataSave::MasterVolume);
    b.Field("MusicVolume", &GameDataSave::MusicVolume);
    b.Field("SoundFXVolume", &GameDataSave::SoundFXVolume);
    b.Field("FirstOpen", &GameDataSave::FirstOpen);
    b.Field("indexOfDayDaily", &GameDataSave::indexOfDayDaily);
    b.Field("dayClamReward", &GameDataSave::dayClamReward);
    b.Field("StartAngleSpin", &GameDataSave::StartAngleSpin);
    b.Field("TimeSpin", &GameDataSave::TimeSpin);
    b.Field("numberSpin", &GameDataSave::numberSpin);
    b.Field("CountRewardLottery", &GameDataSave::CountRewardLottery);
  }

  std::string ToJson() const;
  // Reads a stored record. Fields it lacks keep their defaults; a field of the wrong type, or
  // text that is not a JSON object, gives `error` and leaves the affected values at defaults.
  static GameDataSave FromJson(const std::string& text, std::string* error);
};

}  // namespace game

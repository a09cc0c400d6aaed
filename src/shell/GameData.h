#pragma once
// Owns the saved settings record "GameDataSave" and hands it to the save service. Every setter
// changes the record and asks the service to save it (with its backup copy).

#include "engine/core/Component.h"
#include "engine/core/WorldSingleton.h"
#include "engine/platform/SaveGameManager.h"
#include "shell/GameDataSave.h"

namespace game {

class GameData : public engine::Component,
                 public engine::ISaveData,
                 public engine::WorldSingleton<GameData> {
 public:
  static GameData* I() { return Instance(); }
  static constexpr const char* kRecordName = "GameDataSave";

  GameDataSave Data;

  // Registers with the save service and loads the record. Without a service (a bare test
  // scene) the record keeps its defaults.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The save service's contract.
  std::string GetData() override { return Data.ToJson(); }
  void SetData(const std::string& text) override;
  void OnAllDataLoaded() override;

  void Save();
  void SaveData();

  bool MuteAll() const { return Data.MuteAll; }
  void SetMuteAll(bool v) {
    Data.MuteAll = v;
    Save();
  }
  bool Music() const { return Data.Music; }
  void SetMusic(bool v) {
    Data.Music = v;
    Save();
  }
  bool SoundFX() const { return Data.SoundFX; }
  void SetSoundFX(bool v) {
    Data.SoundFX = v;
    Save();
  }
  bool Vibrate() const { return Data.Vibrate; }
  void SetVibrate(bool v) {
    Data.Vibrate = v;
    Save();
  }
  float MasterVolume() const { return Data.MasterVolume; }
  void SetMasterVolume(float v) {
    Data.MasterVolume = v;
    Save();
  }
  float MusicVolume() const { return Data.MusicVolume; }
  void SetMusicVolume(float v) {
    Data.MusicVolume = v;
    Save();
  }
  float SoundFXVolume() const { return Data.SoundFXVolume; }
  void SetSoundFXVolume(float v) {
    Data.SoundFXVolume = v;
    Save();
  }
  bool FirstOpen() const { return Data.FirstOpen; }
  void SetFirstOpen(bool v) {
    Data.FirstOpen = v;
    Save();
  }
  float StartAngleSpin() const { return Data.StartAngleSpin; }
  void SetStartAngleSpin(float v) {
    Data.StartAngleSpin = v;
    Save();
  }
  const std::string& TimeSpin() const { return Data.TimeSpin; }
  void SetTimeSpin(std::string v) {
    Data.TimeSpin = std::move(v);
    Save();
  }
  int NumberSpin() const { return Data.numberSpin; }
  void SetNumberSpin(int v) {
    Data.numberSpin = v;
    Save();
  }
  int IndexOfDayDaily() const { return Data.indexOfDayDaily; }
  void SetIndexOfDayDaily(int v) {
    Data.indexOfDayDaily = v;
    Save();
  }
  int DayClamReward() const { return Data.dayClamReward; }
  void SetDayClamReward(int v) {
    Data.dayClamReward = v;
    Save();
  }
  int CountRewardLottery() const { return Data.CountRewardLottery; }
  void SetCountRewardLottery(int v) {
    Data.CountRewardLottery = v;
    Save();
  }

  template <class B>
  static void Reflect(B&) {}

 private:
  engine::SaveGameManager* saves_ = nullptr;
};

}  // namespace game

/*
 * Moves the settings record between memory and the save service: Awake registers and loads it,
 * Save asks for a write, and OnDestroy unregisters it.
 */
#include "shell/GameData.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "shell/PlatformAccess.h"

namespace game {

void GameData::Awake() {
  saves_ = FindSaves(world());
  if (!saves_) return;
  saves_->RegisterMandatoryData(kRecordName, this);
  saves_->Load(true, true, true);
}

void GameData::Start() {
  // The audio manager reads the volumes from this record when it starts.
}

void GameData::OnDestroy() {
  // The service was given this object's address, which must not stay registered once the object is
  // gone.
  if (saves_) saves_->Unregister(this);
}

void GameData::SetData(const std::string& text) {
  // Empty text resets the record to its defaults instead of being parsed.
  if (text.empty()) {
    Data = GameDataSave{};
    return;
  }
  std::string error;
  Data = GameDataSave::FromJson(text, &error);
  if (!error.empty()) engine::Debug::LogError(error);
}

void GameData::OnAllDataLoaded() { engine::Debug::Log("All Data Loaded!!!"); }

void GameData::Save() {
  DataChanged = true;
  if (saves_) saves_->Save(true, false, true);
}

void GameData::SaveData() {
  if (saves_) saves_->RegisterMandatoryData(kRecordName, this);
  Save();
}

}  // namespace game

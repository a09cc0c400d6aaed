#pragma once
// Small steps the in-game screens and popups share: which mode is being played, opening a popup,
// and showing or hiding the object behind a reference that may be empty.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/CanvasManager.h"
#include "shell/GameManager.h"
#include "shell/eModeGame.h"

namespace game {

// The mode of the level being played (None before the game manager exists).
inline eModeGame CurrentMode() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->currentModeGame : eModeGame::None;
}

// Opens a popup of the screen stack by identifier ("Popups/SettingPopup").
inline void OpenPopup(const char* identifier) {
  if (auto* canvas = CanvasManager::Instance()) canvas->Push(identifier);
}

// Shows or hides the object of a control or of an object reference; an empty one is skipped.
template <class T>
void SetActive(const engine::Ref<T>& ref, bool active) {
  if (T* t = ref.Get()) t->gameObject().SetActive(active);
}
inline void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

}  // namespace game

#pragma once
// The balloon level's in-game menu: the shared one, titled "Level N", with a bar per room
// that lights up the room in play and ticks off the rooms left behind.

#include <vector>

#include "engine/core/Ref.h"
#include "modes/balloon/LevelBar.h"
#include "ui/IngameMenu.h"

namespace game::balloon {

class BrevikGameMenu : public IngameMenu {
 public:
  std::vector<engine::Ref<LevelBar>> levelBars;
  // Rooms of the level in play, from the "LoadLevel" payload.
  int roomCount = 0;

  void Start() override;
  void SetInfoLevel() override;
  void ActivateCharacterMagnet() override;
  void ResetRoomCamera() override;
  // The bars for the room the camera shows.
  void ShowBars();
  // The character passed a room's top door.
  void NextRoom();

  template <class B>
  static void Reflect(B& b) {
    IngameMenu::Reflect(b);
    b.Field("levelBars", &BrevikGameMenu::levelBars);
  }
};

}  // namespace game::balloon

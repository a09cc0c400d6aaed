#pragma once
// One button of the level list: its level number, a frame that says played (blue), next to
// beat (green, with the current-level glow) or locked (grey, number hidden, padlock shown), and
// a play control that starts the level when it is not past the next one to beat.

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ItemSelectLevelController : public engine::Component {
 public:
  int level = 0;  // 1-based campaign level; set per button in the popup's template
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Image> frameAvatarImage;
  std::string frameGraySprite, frameBlueSprite, frameGreenSprite;
  engine::Ref<engine::GameObject> bgCurr;
  engine::Ref<engine::GameObject> iconLock;
  engine::Ref<engine::Button> playBtn;
  int currLevelMode = 1;  // the next level to beat: LevelPlayUnlocked + 1

  // Refreshes the look and wires the play control, every time the button is shown.
  void OnEnable() override;
  // Every listener of the play control goes when the button is hidden.
  void OnDisable() override;
  // The play control: nothing above the next level to beat; otherwise the control is disabled
  // and the level starts, or "Coming Soon" shows when the sequence has no such level.
  void LoadPlayGame();
  void Refresh();

  bool CheckReferences(std::string& field, std::string& message) const override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("level", &ItemSelectLevelController::level);
    b.Field("levelText", &ItemSelectLevelController::levelText);
    b.Field("frameAvatarImage", &ItemSelectLevelController::frameAvatarImage);
    b.Field("frameGraySprite", &ItemSelectLevelController::frameGraySprite);
    b.Field("frameBlueSprite", &ItemSelectLevelController::frameBlueSprite);
    b.Field("frameGreenSprite", &ItemSelectLevelController::frameGreenSprite);
    b.Field("bgCurr", &ItemSelectLevelController::bgCurr);
    b.Field("iconLock", &ItemSelectLevelController::iconLock);
    b.Field("playBtn", &ItemSelectLevelController::playBtn);
  }
};

}  // namespace game

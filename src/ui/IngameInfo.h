/*
 * Declares a screen whose references are exposed by name through Reflect and used by two entry
 * points. Awake attaches the button handlers, and Init draws the title, board, badges and pulse.
 * The class keeps no progress of its own, so what it shows is UserConfig as it stood when Init
 * last ran.
 */
#pragma once
// The level intro: the level to be played, the progress board, a pulsing play button and the
// shortcuts (city, settings, spin, level list, skin shop). Play hides it and starts the level.

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shell/BaseUIMenu.h"

namespace game {

class IngameInfo : public BaseUIMenu {
 public:
  engine::Ref<engine::Text> levelTxt;
  engine::Ref<engine::Text> playTxt;
  // Handed to ProgressBoard::FillAround with the parent, the two icons and modeSprites; this
  // screen does not load it itself.
  std::string levelProgressTemplate;
  // Init shows it only while LevelPlay is above 3.
  engine::Ref<engine::GameObject> decorButton;
  engine::Ref<engine::RectTransform> boardLevelProgress;
  engine::Ref<engine::Image> prevImg;
  engine::Ref<engine::Image> nextImg;
  engine::Ref<engine::Transform> levelProgressparent;
  // Passed to the board by pointer, so it must stay alive and unchanged during the FillAround
  // call.
  std::vector<std::string> modeSprites;
  engine::Ref<engine::GameObject> mapBtn;
  // Both badges are redrawn by DrawShortcutBadges on each Init; the button handlers here leave
  // them as they are.
  engine::Ref<engine::GameObject> skinShopNotifi;
  engine::Ref<engine::GameObject> decorNotifi;
  // The controls and what they run.
  engine::Ref<engine::Button> playButton;         // PressedPlayBtn
  engine::Ref<engine::Button> mapButton;          // OpenMapBtn
  engine::Ref<engine::Button> settingButton;      // OpenSetting
  engine::Ref<engine::Button> spinButton;         // OpenSpin
  engine::Ref<engine::Button> selectLevelButton;  // OpenSelectLevel
  engine::Ref<engine::Button> skinShopButton;     // OpenSkinShop

  void Awake() override;
  void Init(const Params& params) override;

  // Pops the screen, then emits StartGame; without an event bus it only closes.
  void PressedPlayBtn();
  void OpenMapBtn();
  void OpenSetting();
  void OpenSpin();
  void OpenSelectLevel();
  void OpenSkinShop();

  template <class B>
  static void Reflect(B& b) {
    // The inherited fields are registered first. A field added to this class needs its own line
    // below to be reachable by name.
    BaseUIMenu::Reflect(b);
    b.Field("levelTxt", &IngameInfo::levelTxt);
    b.Field("playTxt", &IngameInfo::playTxt);
    b.Field("levelProgressTemplate", &IngameInfo::levelProgressTemplate);
    b.Field("decorButton", &IngameInfo::decorButton);
    b.Field("boardLevelProgress", &IngameInfo::boardLevelProgress);
    b.Field("prevImg", &IngameInfo::prevImg);
    b.Field("nextImg", &IngameInfo::nextImg);
    b.Field("levelProgressparent", &IngameInfo::levelProgressparent);
    b.Field("modeSprites", &IngameInfo::modeSprites);
    b.Field("mapBtn", &IngameInfo::mapBtn);
    b.Field("skinShopNotifi", &IngameInfo::skinShopNotifi);
    b.Field("decorNotifi", &IngameInfo::decorNotifi);
    b.Field("playButton", &IngameInfo::playButton);
    b.Field("mapButton", &IngameInfo::mapButton);
    b.Field("settingButton", &IngameInfo::settingButton);
    b.Field("spinButton", &IngameInfo::spinButton);
    b.Field("selectLevelButton", &IngameInfo::selectLevelButton);
    b.Field("skinShopButton", &IngameInfo::skinShopButton);
  }
};

}  // namespace game

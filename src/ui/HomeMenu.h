#pragma once
// The home screen of the configuration with a separate home: the player's character in the
// skin in use, the level to be played, the progress board, PLAY, and shortcuts to the settings,
// the lucky spin, the level list, the skin shop and the city. A developer panel starts each
// mode's fixed test level.

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shell/BaseUIMenu.h"
#include "shell/eModeGame.h"

namespace game {

class HomeMenu : public BaseUIMenu {
 public:
  // From this many unlocked levels on there is nothing new to play yet.
  static constexpr int kComingSoonFrom = 80;
  static constexpr const char* kComingSoon = "Comming Soon";

  engine::Ref<engine::GameObject> testContent;
  engine::Ref<engine::Text> levelTxt;
  engine::Ref<engine::Text> playTxt;
  engine::Ref<engine::SkeletonAnimation> playerSke;
  std::string levelProgressTemplate;
  engine::Ref<engine::GameObject> decorButton;
  engine::Ref<engine::RectTransform> boardLevelProgress;
  engine::Ref<engine::Image> prevImg;
  engine::Ref<engine::Image> nextImg;
  engine::Ref<engine::Transform> levelProgressparent;
  std::vector<std::string> modeSprites;  // 0 balloon flight, 1 prison escape, 2 pull-the-pin
  engine::Ref<engine::GameObject> mapBtn;
  engine::Ref<engine::GameObject> skinShopNotifi;
  engine::Ref<engine::GameObject> decorNotifi;

  // ---- the controls and what they run ----
  engine::Ref<engine::Button> playButton;         // Play
  engine::Ref<engine::Button> mapButton;          // OpenMapBtn
  engine::Ref<engine::Button> settingButton;      // OpenSetting
  engine::Ref<engine::Button> spinButton;         // OpenSpin
  engine::Ref<engine::Button> selectLevelButton;  // OpenSelectLevel
  engine::Ref<engine::Button> skinShopButton;     // OpenSkinShop
  engine::Ref<engine::Button> testButton;         // OpenTestContent
  engine::Ref<engine::Button> closeTestButton;    // CloseTestContent
  engine::Ref<engine::Button> testBalloonButton, testEscapeButton, testPinPullButton,
      testRacingButton;  // PlayTest(mode)

  void Start() override;
  void Init(const Params& params) override;

  virtual void Play();
  void PlayTest(eModeGame mode);
  void OpenMapBtn();
  void OpenSetting();
  void OpenSpin();
  void OpenSelectLevel();
  void OpenSkinShop();
  void OpenTestContent();
  void CloseTestContent();
  // Wears CurrentSkinUsing on playerSke.
  void DressCharacter();

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("testContent", &HomeMenu::testContent);
    b.Field("levelTxt", &HomeMenu::levelTxt);
    b.Field("playTxt", &HomeMenu::playTxt);
    b.Field("playerSke", &HomeMenu::playerSke);
    b.Field("levelProgressTemplate", &HomeMenu::levelProgressTemplate);
    b.Field("decorButton", &HomeMenu::decorButton);
    b.Field("boardLevelProgress", &HomeMenu::boardLevelProgress);
    b.Field("prevImg", &HomeMenu::prevImg);
    b.Field("nextImg", &HomeMenu::nextImg);
    b.Field("levelProgressparent", &HomeMenu::levelProgressparent);
    b.Field("modeSprites", &HomeMenu::modeSprites);
    b.Field("mapBtn", &HomeMenu::mapBtn);
    b.Field("skinShopNotifi", &HomeMenu::skinShopNotifi);
    b.Field("decorNotifi", &HomeMenu::decorNotifi);
    b.Field("playButton", &HomeMenu::playButton);
    b.Field("mapButton", &HomeMenu::mapButton);
    b.Field("settingButton", &HomeMenu::settingButton);
    b.Field("spinButton", &HomeMenu::spinButton);
    b.Field("selectLevelButton", &HomeMenu::selectLevelButton);
    b.Field("skinShopButton", &HomeMenu::skinShopButton);
    b.Field("testButton", &HomeMenu::testButton);
    b.Field("closeTestButton", &HomeMenu::closeTestButton);
    b.Field("testBalloonButton", &HomeMenu::testBalloonButton);
    b.Field("testEscapeButton", &HomeMenu::testEscapeButton);
    b.Field("testPinPullButton", &HomeMenu::testPinPullButton);
    b.Field("testRacingButton", &HomeMenu::testRacingButton);
  }

 private:
  bool started_ = false;
};

}  // namespace game

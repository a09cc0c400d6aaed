#pragma once
// The screen laid over a running level: level title, three key slots, the progress board of
// the current run of same-mode levels, magnet, home / settings / reset / skip, shortcuts to
// the skin shop, the map and the level list, and the reward chest of pull-the-pin levels.
// Without a separate home scene it also carries the home overlay shown until the first tap.
//
// One per mode scene, reached through IngameMenu::Instance(). Mode screens derive from it
// (the racing and balloon menus, the pull-the-pin menu) and override the hooks below; an
// override of Start, Init, SetInfoLevel or OnEnable calls this class's version first.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "shell/SingletonUI.h"
#include "shell/eModeGame.h"

namespace game {

class IngameMenu : public SingletonUI<IngameMenu> {
 public:
  // ---- level header ----
  engine::Ref<engine::Text> levelTxt;
  bool canControl = true;    // buttons that change the level work only while set
  bool playingGame = false;  // set at the first tap on the level

  // ---- keys ----
  std::vector<engine::Ref<engine::GameObject>> keyCollected;  // the three slots
  std::string keyUITemplate;         // the flying key of other modes (resource path)
  std::string keyUIPinPullTemplate;  // the flying key of pull-the-pin
  engine::Ref<engine::ParticleSystem> keyCollectVfx;

  // ---- progress board ----
  engine::Ref<engine::RectTransform> boardLevelProgress;
  engine::Ref<engine::Transform> levelProgressparent;  // prev icon, the dots, next icon
  std::string levelProgressTemplate;                   // one dot (resource path)
  engine::Ref<engine::Image> prevImg;
  engine::Ref<engine::Image> nextImg;
  std::vector<std::string> modeSprites;  // 0 balloon flight, 1 prison escape, 2 pull-the-pin
  engine::Ref<engine::CanvasGroup> levelProgressGroup;
  bool activeLevelProgress = false;

  // ---- button groups ----
  engine::Ref<engine::GameObject> resetContent;    // after the first tap
  engine::Ref<engine::GameObject> settingContent;  // before it
  engine::Ref<engine::GameObject> homeContent;     // the home overlay
  engine::Ref<engine::GameObject> ingameContent;   // the in-level controls

  // ---- magnet ----
  engine::Ref<engine::GameObject> magnetObj;
  engine::Ref<engine::GameObject> adMagnet;
  engine::Ref<engine::GameObject> tutMagnet;

  // ---- badges and shortcuts ----
  engine::Ref<engine::GameObject> skinShopNotifi;
  engine::Ref<engine::GameObject> decorNotifi;
  engine::Ref<engine::GameObject> decorButton;
  engine::Ref<engine::GameObject> selectLevelBtn;
  engine::Ref<engine::GameObject> skinAdsButton;

  // ---- the controls and what they run ----
  engine::Ref<engine::Button> homeButton;         // PressedHomeBtn
  engine::Ref<engine::Button> settingButton;      // PressedSettingBtn
  engine::Ref<engine::Button> resetButton;        // PressedResetBtn
  engine::Ref<engine::Button> skipButton;         // PressedSkipBtn
  engine::Ref<engine::Button> magnetButton;       // PressedMagnetBtn
  engine::Ref<engine::Button> mapButton;          // OpenMapBtn
  engine::Ref<engine::Button> skinShopButton;     // OpenSkinShop
  engine::Ref<engine::Button> selectLevelButton;  // OpenSelectLevel

  // ---- reward chest ----
  engine::Ref<engine::GameObject> objChest;
  engine::Ref<engine::Button> btnFreeChest;
  engine::Ref<engine::Button> btnAdsChest;
  engine::Ref<engine::Button> btnLoseChest;
  engine::Ref<engine::SkeletonAnimation> skeletonChestFree;
  engine::Ref<engine::SkeletonAnimation> skeletonChestAds;
  engine::Ref<engine::Transform> chestStartPos;
  engine::Ref<engine::Transform> chestStartPosAds;
  engine::Ref<engine::Transform> chestEndPos;
  engine::Ref<engine::GameObject> freeChestReward;  // the currency card
  engine::Ref<engine::Text> coinChestTxt;
  engine::Ref<engine::Text> diamondChestTxt;
  engine::Ref<engine::GameObject> skinReward;  // the skin card
  engine::Ref<engine::Image> skinImg;
  engine::Ref<engine::Transform> freeChestRewardStart;
  engine::Ref<engine::Transform> freeChestRewardEnd;
  engine::Ref<engine::GameObject> lightEff;
  std::vector<int> coinFreeValues{100, 150, 200, 150, 250};
  std::vector<int> diamondFreeValues{1, 2, 1, 1, 1, 2};

  // The progress board's scans never look past this level.
  static constexpr int kBoardScanLimit = 84;
  // Skips up to this LevelPlay advance the mode's own counter and stay in game.
  static constexpr int kSkipInGameLimit = 81;
  // The magnet is offered above this LevelPlay.
  static constexpr int kMagnetFromLevel = 10;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void Init(const Params& params) override;

  // ---- operations ----
  // The level title, key slots, magnet and progress board (at opening and on "LoadLevel").
  virtual void SetInfoLevel();
  void PressedHomeBtn();
  void PressedSettingBtn();
  void PressedResetBtn();
  void PressedSkipBtn();
  void PressedMagnetBtn();
  void OpenMapBtn();
  void OpenSkinShop();
  void OpenSelectLevel();
  // The reward chest sequence; called when the hero has opened an in-level chest.
  void ShowChest();
  // A key was picked up at (x, y) of the level; "KeyCollected" comes here.
  void CollectKey();

  // ---- hooks for the mode screens ----
  // The first tap on the level started play.
  virtual void OnPlayStarted() {}
  // Turns on the magnet of the player's character(s); the mode knows which they are.
  virtual void ActivateCharacterMagnet() {}
  // The chest sequence began / ended: the pull-the-pin menu pauses and resumes the level and
  // checks the level's coin goal afterwards.
  virtual void OnChestShown() {}
  virtual void OnChestClosed() {}
  // The reset button reloads the level: modes with a room camera send it back to room 0.
  virtual void ResetRoomCamera() {}

  // A locked skin the chest may give (SkinCatalog::RandomLockedSkin), or -1 when all are owned.
  int DrawLockedChestSkin();

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("levelTxt", &IngameMenu::levelTxt);
    b.Field("keyCollected", &IngameMenu::keyCollected);
    b.Field("keyUITemplate", &IngameMenu::keyUITemplate);
    b.Field("keyUIPinPullTemplate", &IngameMenu::keyUIPinPullTemplate);
    b.Field("keyCollectVfx", &IngameMenu::keyCollectVfx);
    b.Field("boardLevelProgress", &IngameMenu::boardLevelProgress);
    b.Field("levelProgressparent", &IngameMenu::levelProgressparent);
    b.Field("levelProgressTemplate", &IngameMenu::levelProgressTemplate);
    b.Field("prevImg", &IngameMenu::prevImg);
    b.Field("nextImg", &IngameMenu::nextImg);
    b.Field("modeSprites", &IngameMenu::modeSprites);
    b.Field("levelProgressGroup", &IngameMenu::levelProgressGroup);
    b.Field("resetContent", &IngameMenu::resetContent);
    b.Field("settingContent", &IngameMenu::settingContent);
    b.Field("homeContent", &IngameMenu::homeContent);
    b.Field("ingameContent", &IngameMenu::ingameContent);
    b.Field("magnetObj", &IngameMenu::magnetObj);
    b.Field("adMagnet", &IngameMenu::adMagnet);
    b.Field("tutMagnet", &IngameMenu::tutMagnet);
    b.Field("skinShopNotifi", &IngameMenu::skinShopNotifi);
    b.Field("decorNotifi", &IngameMenu::decorNotifi);
    b.Field("decorButton", &IngameMenu::decorButton);
    b.Field("selectLevelBtn", &IngameMenu::selectLevelBtn);
    b.Field("skinAdsButton", &IngameMenu::skinAdsButton);
    b.Field("homeButton", &IngameMenu::homeButton);
    b.Field("settingButton", &IngameMenu::settingButton);
    b.Field("resetButton", &IngameMenu::resetButton);
    b.Field("skipButton", &IngameMenu::skipButton);
    b.Field("magnetButton", &IngameMenu::magnetButton);
    b.Field("mapButton", &IngameMenu::mapButton);
    b.Field("skinShopButton", &IngameMenu::skinShopButton);
    b.Field("selectLevelButton", &IngameMenu::selectLevelButton);
    b.Field("objChest", &IngameMenu::objChest);
    b.Field("btnFreeChest", &IngameMenu::btnFreeChest);
    b.Field("btnAdsChest", &IngameMenu::btnAdsChest);
    b.Field("btnLoseChest", &IngameMenu::btnLoseChest);
    b.Field("skeletonChestFree", &IngameMenu::skeletonChestFree);
    b.Field("skeletonChestAds", &IngameMenu::skeletonChestAds);
    b.Field("chestStartPos", &IngameMenu::chestStartPos);
    b.Field("chestStartPosAds", &IngameMenu::chestStartPosAds);
    b.Field("chestEndPos", &IngameMenu::chestEndPos);
    b.Field("freeChestReward", &IngameMenu::freeChestReward);
    b.Field("coinChestTxt", &IngameMenu::coinChestTxt);
    b.Field("diamondChestTxt", &IngameMenu::diamondChestTxt);
    b.Field("skinReward", &IngameMenu::skinReward);
    b.Field("skinImg", &IngameMenu::skinImg);
    b.Field("freeChestRewardStart", &IngameMenu::freeChestRewardStart);
    b.Field("freeChestRewardEnd", &IngameMenu::freeChestRewardEnd);
    b.Field("lightEff", &IngameMenu::lightEff);
    b.Field("coinFreeValues", &IngameMenu::coinFreeValues);
    b.Field("diamondFreeValues", &IngameMenu::diamondFreeValues);
  }

 protected:
  // True in a racing level (no progress board, "Bonus Level" title).
  bool InRacing() const;
  // The first tap on the level: the board fades, the reset group and the level controls show.
  void BeginPlay();

 private:
  void BindChestButtons();
  void DrawChestAmounts(int& coin, int& diamond);
  void OpenFreeChest();
  void PrepareAdsChest();
  void OpenAdsChest();
  void AdsChestWatched();
  void GiveChestSkin(int skin);
  void ShowCurrencyCard(int coin, int diamond);
  void CloseChest();
  static void PlayOnce(engine::SkeletonAnimation* chest, const char* clip,
                       std::function<void()> done);
  void ShowProgressBoard();
  void RefreshMagnet();
  void UseMagnet();
};

}  // namespace game

#pragma once
// The popup after a won level: the level's coins and diamond, an offer to multiply the coins
// by watching a rewarded ad (a needle sweeps a 2x/3x/5x bar), one step of the skin-progress
// bar, a newly reachable city area, and the way on: next level, home, or the key chest.
//
// Opened as "Popups/WinPopup" with two booleans: [0] the level was a replay of one already
// passed (unused), [1] in racing, whether the race was won (false: the player was caught).
// The mode that won has already advanced the level counters.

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

namespace game {

class WinPopup : public BaseUIMenu {
 public:
  static constexpr const char* kIdentifier = "Popups/WinPopup";
  // Added to what was picked up in the level, outside racing.
  static constexpr int kWinBonusCoins = 50;
  // The needle's zones, in the bar's units: |x| <= 100 and > 400 pay 5x, (250, 400] 2x,
  // (100, 250] 3x.
  static int MultiplierAt(float needleX);

  engine::Ref<engine::Transform> coinTf;     // where the base reward's coins fly from
  engine::Ref<engine::Transform> diamondTf;  // where its diamond flies from
  engine::Ref<engine::Text> coinTxt;
  engine::Ref<engine::Text> diamondTxt;
  engine::Ref<engine::Text> coinAdsTxt;  // also where the ad reward's coins fly from
  engine::Ref<engine::Image> progressImg;
  engine::Ref<engine::Text> progressTxt;
  engine::Ref<engine::RectTransform> hand;  // the needle
  std::vector<std::string> animWins{"Mode_Escape/win",  "Mode_Escape/win2", "Mode_Escape/win3",
                                    "Mode_Escape/win4", "Mode_Escape/win5", "Mode_Escape/win6"};
  int coinEarn = 0;
  int coinEarnAds = 0;
  float sizeSliderAds = 900;  // the multiplier bar's width in its own units
  engine::Ref<engine::Text> nothankTxt;
  engine::Ref<engine::Button> nothankBtn;  // the decline: base reward, then next
  engine::Ref<engine::GameObject> homeBtn;
  engine::Ref<engine::Button> adsBtn;                    // PressedCoinAdsBtn
  engine::Ref<engine::Button> homeButton;                // PressedHomeBtn (the control on homeBtn)
  engine::Ref<engine::Button> mapBtn;                    // OpenMapBtn
  engine::Ref<engine::GameObject> rays;                  // the light behind the prize; turns slowly
  engine::Ref<engine::SkeletonAnimation> characterView;  // the hero, cheering
  engine::Ref<engine::SkeletonAnimation> titleSkeleton;  // "animation" / "busted"
  engine::Ref<engine::GameObject> titleWin;              // the title of a win
  engine::Ref<engine::GameObject> titleBusted;           // the title of a lost race

  // The skin progress bar fills one quarter per win; at four the skin reward opens.
  static constexpr int kSkinProgressSteps = 4;
  static constexpr const char* kSkinReward = "Popups/SkinRewardPopup";
  static constexpr const char* kNotice = "Popups/NoticePopup";

  void Awake() override;
  void OnEnable() override;
  // Leaving by a way that is not one of its controls (the new area's "GO TO CITY" notice, a
  // scene change) still pays the base reward: a won level is never left unpaid.
  void OnDisable() override;
  void Init(const Params& params) override;
  void Update() override;

  // Pays the base reward through the currency bar: coinEarn coins and one diamond.
  void AddGold();
  void PressedCoinAdsBtn();
  void PressedNextBtn();
  void PressedHomeBtn();
  void OpenMapBtn();

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("coinTf", &WinPopup::coinTf);
    b.Field("diamondTf", &WinPopup::diamondTf);
    b.Field("coinTxt", &WinPopup::coinTxt);
    b.Field("diamondTxt", &WinPopup::diamondTxt);
    b.Field("coinAdsTxt", &WinPopup::coinAdsTxt);
    b.Field("progressImg", &WinPopup::progressImg);
    b.Field("progressTxt", &WinPopup::progressTxt);
    b.Field("hand", &WinPopup::hand);
    b.Field("animWins", &WinPopup::animWins);
    b.Field("sizeSliderAds", &WinPopup::sizeSliderAds);
    b.Field("nothankTxt", &WinPopup::nothankTxt);
    b.Field("nothankBtn", &WinPopup::nothankBtn);
    b.Field("homeBtn", &WinPopup::homeBtn);
    b.Field("adsBtn", &WinPopup::adsBtn);
    b.Field("homeButton", &WinPopup::homeButton);
    b.Field("mapBtn", &WinPopup::mapBtn);
    b.Field("rays", &WinPopup::rays);
    b.Field("characterView", &WinPopup::characterView);
    b.Field("titleSkeleton", &WinPopup::titleSkeleton);
    b.Field("titleWin", &WinPopup::titleWin);
    b.Field("titleBusted", &WinPopup::titleBusted);
  }

 private:
  void PlayAnimations(bool busted);
  engine::Routine SkinProgressAnimation(int startPercent);
  void EndPanel();
  void StopNeedle();

  bool paid_ = false;  // the base reward or the ad reward was paid
  bool owed_ = false;  // shown for a result whose reward is not yet paid
};

}  // namespace game

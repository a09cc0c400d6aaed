#pragma once
// The city's screen ("MainUI/DecorCityMenu"): the bottom panel that slides up with a card per
// variant of the tapped slot, the star bar whose stages release a chest, the chest overlay
// (a free chest, then an advertisement chest with a doubled prize or a new skin), and the home
// control back to the player's level.

#include <string>
#include <vector>

#include "decor/DecorItemUi.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "shell/SingletonUI.h"

namespace game::decor {

class DecorCityUI : public SingletonUI<DecorCityUI> {
 public:
  static constexpr const char* kIdentifier = "MainUI/DecorCityMenu";
  static constexpr float kShownY = 400, kHiddenY = -400, kAboveY = 500;
  static constexpr float kSlideSeconds = 0.25f;
  static constexpr float kChestDelaySeconds = 0.5f;
  static constexpr float kCountStepSeconds = 0.02f;
  // Flying stars spread around their origin (canvas units) and their timing.
  static constexpr float kSpreadX = 75, kSpreadY = 100;
  static constexpr float kStarStagger = 0.05f, kStarPopSeconds = 0.2f, kStarWaitSeconds = 0.15f,
                         kStarFlySeconds = 0.25f;
  static constexpr float kJumpPower = 5, kJumpSeconds = 0.7f;
  static constexpr float kAdChestAfterSeconds = 2, kDeclineAfterSeconds = 3, kCloseAfterSeconds = 2;
  static constexpr float kPrizeSeconds = 0.5f;

  engine::Ref<engine::RectTransform> popup;  // the bottom panel
  engine::Ref<engine::GameObject> tut2Map;   // the hand on the first card
  engine::Ref<engine::Text> titleTxt;
  engine::TemplateRef cardTemplate;
  engine::Ref<engine::Transform> parent;  // the cards' row
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Button> homeBtn;
  int IDArea = -1;
  int ID = -1;
  std::vector<int> listStarProgress{15, 25, 40, 60, 100, 150};
  engine::Ref<engine::Text> progressTxt;
  engine::Ref<engine::Image> progressImg;
  engine::Ref<engine::Transform> starIcon;
  engine::TemplateRef starTemplate;
  engine::Ref<engine::GameObject> starVfx;
  engine::Ref<engine::GameObject> objChest;
  engine::Ref<engine::Button> btnFreeChest, btnAdsChest, btnLoseChest;
  engine::Ref<engine::SkeletonAnimation> skeletonChestFree, skeletonChestAds;
  engine::Ref<engine::Transform> chestStartPos, chestStartPosAds, chestEndPos;
  engine::Ref<engine::Transform> freeChestReward, skinReward;
  engine::Ref<engine::Image> skinImg;
  engine::Ref<engine::Transform> freeChestRewardStart, freeChestRewardEnd;
  engine::Ref<engine::GameObject> lightEff;
  engine::Ref<engine::Text> coinChestTxt, diamondChestTxt;
  std::vector<int> coinFreeValues{200, 300, 400, 250, 350};
  std::vector<int> diamondFreeValues{2, 3, 2, 2, 2, 3};

  void Awake() override;
  void Init(const Params& params) override;

  // Opens the panel for a slot (what "LoadItemDecor" does).
  void LoadItemDecor(int slot, int area);
  void PressedBackBtn();
  void PressedHomeBtn();
  void HideTutorial();
  // Stars earned by a purchase, flying from `origin` to the bar.
  void AddStar(int count, const engine::Transform* origin);
  // Offers the chest when the total has reached the stage's threshold.
  void ShowChest();
  void PressedFreeChest();
  void PressedAdsChest();
  void PressedLoseChest();
  void RefreshStarBar(int shownTotal);

  // The cards on show, in variant order.
  std::vector<DecorItemUi*> cards() const;
  // The label the bar shows now.
  std::string starLabel() const { return progressTxt ? progressTxt->text : std::string(); }
  // Each count step added to the label, in order (what the last gain counted in).
  const std::vector<int>& lastCountSteps() const { return lastSteps_; }
  bool chestShowing() const { return objChest && objChest->activeSelf(); }
  bool panelShown() const { return ID >= 0; }

  bool CheckReferences(std::string& field, std::string& message) const override;

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("popup", &DecorCityUI::popup);
    b.Field("tut2Map", &DecorCityUI::tut2Map);
    b.Field("titleTxt", &DecorCityUI::titleTxt);
    b.Field("cardTemplate", &DecorCityUI::cardTemplate);
    b.Field("parent", &DecorCityUI::parent);
    b.Field("scroll", &DecorCityUI::scroll);
    b.Field("backBtn", &DecorCityUI::backBtn);
    b.Field("homeBtn", &DecorCityUI::homeBtn);
    b.Field("progressTxt", &DecorCityUI::progressTxt);
    b.Field("progressImg", &DecorCityUI::progressImg);
    b.Field("starIcon", &DecorCityUI::starIcon);
    b.Field("starTemplate", &DecorCityUI::starTemplate);
    b.Field("starVfx", &DecorCityUI::starVfx);
    b.Field("objChest", &DecorCityUI::objChest);
    b.Field("btnFreeChest", &DecorCityUI::btnFreeChest);
    b.Field("btnAdsChest", &DecorCityUI::btnAdsChest);
    b.Field("btnLoseChest", &DecorCityUI::btnLoseChest);
    b.Field("skeletonChestFree", &DecorCityUI::skeletonChestFree);
    b.Field("skeletonChestAds", &DecorCityUI::skeletonChestAds);
    b.Field("chestStartPos", &DecorCityUI::chestStartPos);
    b.Field("chestStartPosAds", &DecorCityUI::chestStartPosAds);
    b.Field("chestEndPos", &DecorCityUI::chestEndPos);
    b.Field("freeChestReward", &DecorCityUI::freeChestReward);
    b.Field("skinReward", &DecorCityUI::skinReward);
    b.Field("skinImg", &DecorCityUI::skinImg);
    b.Field("freeChestRewardStart", &DecorCityUI::freeChestRewardStart);
    b.Field("freeChestRewardEnd", &DecorCityUI::freeChestRewardEnd);
    b.Field("lightEff", &DecorCityUI::lightEff);
    b.Field("coinChestTxt", &DecorCityUI::coinChestTxt);
    b.Field("diamondChestTxt", &DecorCityUI::diamondChestTxt);
    b.Field("coinFreeValues", &DecorCityUI::coinFreeValues);
    b.Field("diamondFreeValues", &DecorCityUI::diamondFreeValues);
  }

 private:
  void BuildCards();
  void SlidePanel(float from, float to, std::function<void()> done = {});
  void ParkTutorial();
  engine::Routine CountStars(int oldTotal, int n);
  engine::Routine PrepareAdChest();
  void GiveCurrency(int coin, int diamond);
  void PrizeIn(engine::Transform& display, engine::Vec2 to);

  std::vector<engine::Ref<DecorItemUi>> cards_;  // built once, reused
  int shownCards_ = 0;
  std::vector<int> lastSteps_;
  bool adChestLanded_ = false;
};

}  // namespace game::decor

#pragma once
// The box lottery ("Popups/LotteryPopup"): shown instead of the win popup at the levels the
// remote lotteryConfig lists. A row of closed boxes and a best-prize skin; the first box is
// free (or, by remote setting, every box needs a rewarded advertisement), the others are opened
// by watching one. Enough advertisement openings guarantee the best prize. Closing it, or the
// fourth opening, moves on to the win popup.
//
// Controls by name (what scripted play presses): each box's "OpenFreeButton" and
// "OpenAdsButton", and the popup's "NextButton" (the close control).

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "rewards/ItemLotteryConfig.h"
#include "rewards/LotterySlotController.h"
#include "shell/BaseUIMenu.h"

namespace game::rewards {

class LotteryPopup : public BaseUIMenu {
 public:
  static constexpr const char* kIdentifier = "Popups/LotteryPopup";
  static constexpr float kFirstCloseRevealSeconds = 4.25f;
  static constexpr float kResetSeconds = 1;
  static constexpr float kCloseRevealSeconds = 3;
  static constexpr float kSelfCloseSeconds = 2.5f;
  static constexpr float kAppearStagger = 0.08f;

  engine::Ref<engine::Image> bestPrizeImageDisplayCharacter;
  engine::Ref<engine::Button> closeButton;
  int currentOpenRewardTurn = 0;
  int maxOpenRewardTurn = 4;
  int idSkinBestPrize = -1;
  std::vector<int> skinList;
  std::vector<std::string> sprites;
  std::vector<int> listIdSkinBestPrizeAvailable;
  std::vector<ItemLotteryConfig> listItemLotteryConfigs;
  std::vector<engine::Ref<LotterySlotController>> listLottery;
  bool isClose = false;

  void Awake() override;
  void Init(const Params& params) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  // The handlers (public for tests and scripted play).
  void OpenFree(LotterySlotController& box);
  void OpenWithAds(LotterySlotController& box);
  void CloseButtonClick();
  // Draws and opens a box's prize; `roll` in [0, 1] for the weighted draw (negative: a fresh
  // roll from the world's random source).
  void SetOpenBoxReward(LotterySlotController& box, bool isAds, float roll = -1);
  // The weighted draw over the prize table.
  int DrawEntry(float roll) const;
  void ComputeBestPrize();
  // The one-second-later reset of a showing (Init schedules it).
  void ResetShowing();

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("bestPrizeImageDisplayCharacter", &LotteryPopup::bestPrizeImageDisplayCharacter);
    b.Field("closeButton", &LotteryPopup::closeButton);
    b.Field("maxOpenRewardTurn", &LotteryPopup::maxOpenRewardTurn);
    b.Field("skinList", &LotteryPopup::skinList);
    b.Field("sprites", &LotteryPopup::sprites);
    b.Field("listItemLotteryConfigs", &LotteryPopup::listItemLotteryConfigs);
    b.Field("listLottery", &LotteryPopup::listLottery);
    b.Check([](const LotteryPopup& p) { return p.PrizeTableProblem(); });
  }

 protected:
  void OnClosed() override;

 private:
  std::optional<engine::FieldProblem> PrizeTableProblem() const;
  void HideCloseFor(float seconds);
  void AllOpenedTest();
  bool started_ = false;
};

}  // namespace game::rewards

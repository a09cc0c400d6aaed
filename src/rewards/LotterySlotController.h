#pragma once
// One box of the lottery: closed with a question mark and its two controls (open for free, open
// for a rewarded advertisement), then opened once to show what it held. The popup decides what
// is inside; the box plays its opening and pays when the lid is off.

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "rewards/ItemLotteryConfig.h"

namespace game::rewards {

class LotterySlotController : public engine::Component {
 public:
  static constexpr float kSwitchSeconds = 0.5f;    // a control shrinks or grows
  static constexpr float kAdsControlDelay = 1.5f;  // before the advertisement control grows
  static constexpr float kAppearSeconds = 0.45f;   // the box pops in

  engine::Ref<engine::Button> openNormalButton;
  engine::Ref<engine::Button> openWithAdsButton;
  engine::Ref<engine::SkeletonAnimation> boxAnim;
  engine::Ref<engine::Image> characterSkeleton;  // the won skin's picture
  engine::Ref<engine::GameObject> rewardCoin;
  engine::Ref<engine::Text> rewardCoinValueText;
  engine::Ref<engine::GameObject> rewardTape;
  engine::Ref<engine::Text> rewardTapeValueText;
  engine::Ref<engine::GameObject> rewardSkin;
  engine::Ref<engine::GameObject> textQuestionMark;

  bool isOpen = false;
  TypeItemLottery typeItemLottery = TypeItemLottery::COIN;
  int amount = 0;

  bool CheckReferences(std::string& field, std::string& message) const override;
  void OnDisable() override;

  // Closed again: idle box, prize hidden, question mark and both controls shown and
  // interactive; it pops in after `appearDelay` seconds with "BoxAppearLottery".
  void ResetBox(float appearDelay);
  // Which control a closed box offers.
  void ShowFreeControl();
  void ShowAdsControl();
  // After the first free box: the free control shrinks away and the advertisement control
  // grows in its place, taking presses only once it is there.
  void SwitchToAds();
  // Opens the box with a prize (ignored when already open); the prize is shown and paid when
  // the opening animation ends.
  void OpenBox(TypeItemLottery type, int value);

  template <class B>
  static void Reflect(B& b) {
    b.Field("openNormalButton", &LotterySlotController::openNormalButton);
    b.Field("openWithAdsButton", &LotterySlotController::openWithAdsButton);
    b.Field("boxAnim", &LotterySlotController::boxAnim);
    b.Field("characterSkeleton", &LotterySlotController::characterSkeleton);
    b.Field("rewardCoin", &LotterySlotController::rewardCoin);
    b.Field("rewardCoinValueText", &LotterySlotController::rewardCoinValueText);
    b.Field("rewardTape", &LotterySlotController::rewardTape);
    b.Field("rewardTapeValueText", &LotterySlotController::rewardTapeValueText);
    b.Field("rewardSkin", &LotterySlotController::rewardSkin);
    b.Field("textQuestionMark", &LotterySlotController::textQuestionMark);
  }

 private:
  void Pay();
  void SetControl(engine::Button* control, bool shown, float scale);
};

}  // namespace game::rewards

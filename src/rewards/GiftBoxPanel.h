#pragma once
// The key chest ("MainUI/GiftBoxMenu"): opened by the result popups once three keys were
// collected in levels. The keys open three of its boxes, each paying coins or the chest's best
// prize (a skin or, three times in ten, a car); two more batches of three keys can be had for
// rewarded advertisements, and the third batch's last key always gives the best prize if it
// was not won yet. Opened with [opened from the lose popup].
//
// Controls by name: the boxes "Box0".."Box8", "AddMoreButton" (three more keys for an
// advertisement), its decline "NoThanksButton", "ContinueButton", the new-prize panel's
// "ClaimNewSkinButton" and "CloseButton".

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "rewards/GiftBox.h"
#include "shell/BaseUIMenu.h"

namespace game::rewards {

class GiftBoxPanel : public BaseUIMenu {
 public:
  static constexpr const char* kIdentifier = "MainUI/GiftBoxMenu";
  static constexpr int kKeysPerBatch = 3;
  static constexpr int kExtraBatches = 2;
  static constexpr int kFirstChestSkin = 3;
  static constexpr int kSkinUpToDraw = 70;  // skinRandom above this makes the best prize a car
  static constexpr float kKeyFlySeconds = 0.3f;
  static constexpr float kDeclineAfterSeconds = 3;
  static constexpr float kNewPrizeAfterSeconds = 0.5f;

  engine::Ref<engine::Transform> popup;
  engine::Ref<engine::GameObject> key;  // the key group
  std::vector<engine::Ref<engine::Transform>> keyActives;
  std::vector<engine::Ref<engine::Transform>> keyPos;
  std::vector<engine::Ref<GiftBox>> giftBoxs;
  engine::Ref<engine::GameObject> addMore;  // its second child is its decline control
  engine::Ref<engine::Button> addMoreBtn;
  engine::Ref<engine::Button> continueBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Image> bestAvt;
  engine::Ref<engine::GameObject> rewardPanel;
  engine::Ref<engine::Button> claimNewSkinBtn;
  engine::Ref<engine::GameObject> skinPreview;
  engine::Ref<engine::SkeletonAnimation> skinPreviewAnim;
  engine::Ref<engine::GameObject> carPreview;
  engine::Ref<engine::SkeletonAnimation> carPreviewAnim;

  int amountGiftCanOpen = kKeysPerBatch;
  int amountAddMore = 0;
  int skinReward = -1;     // the best prize's id; -1: nothing left to win, boxes pay coins
  bool bestIsSkin = true;  // the best prize is a skin (else a car)
  bool collectBestReward = false;
  bool isGoToIngame = false;
  int skinRandom = 0;
  bool canOpenGiftAtFirstTime = false;
  // The opener's way on, run when the chest closes without Continue (the back key, a level
  // loading under it). Set by whoever opens it.
  std::function<void()> onClosedWithoutContinue;

  void Awake() override;
  void Init(const Params& params) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  // The handlers (public for tests and scripted play). `roll` (0..99) decides between coins and
  // the best prize where the rules draw; negative: the world's random source.
  void PressedGiftBoxBtn(int id, int roll = -1);
  void PressedAddMoreGift();
  void PressedContinueBtn();
  void CloseClick();
  // Chooses the best prize; `draw` (0..99) is skinRandom (negative: drawn here).
  void ChooseBestPrize(int draw = -1);

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("popup", &GiftBoxPanel::popup);
    b.Field("key", &GiftBoxPanel::key);
    b.Field("keyActives", &GiftBoxPanel::keyActives);
    b.Field("keyPos", &GiftBoxPanel::keyPos);
    b.Field("giftBoxs", &GiftBoxPanel::giftBoxs);
    b.Field("addMore", &GiftBoxPanel::addMore);
    b.Field("addMoreBtn", &GiftBoxPanel::addMoreBtn);
    b.Field("continueBtn", &GiftBoxPanel::continueBtn);
    b.Field("closeBtn", &GiftBoxPanel::closeBtn);
    b.Field("bestAvt", &GiftBoxPanel::bestAvt);
    b.Field("rewardPanel", &GiftBoxPanel::rewardPanel);
    b.Field("claimNewSkinBtn", &GiftBoxPanel::claimNewSkinBtn);
    b.Field("skinPreview", &GiftBoxPanel::skinPreview);
    b.Field("skinPreviewAnim", &GiftBoxPanel::skinPreviewAnim);
    b.Field("carPreview", &GiftBoxPanel::carPreview);
    b.Field("carPreviewAnim", &GiftBoxPanel::carPreviewAnim);
  }

 protected:
  void OnClosed() override;

 private:
  engine::GameObject* Decline() const;
  void KeyArrived(int keyIndex, GiftBox& box, bool best);
  void ShowNewPrize();
  bool continued_ = false;
};

}  // namespace game::rewards

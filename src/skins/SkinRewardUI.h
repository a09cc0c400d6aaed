#pragma once
// The skin-progress reward ("Popups/SkinRewardPopup"): opened by the win popup when its skin
// bar is full, it offers a new skin (in the first levels always, later seven times in ten)
// or a new car for a rewarded advertisement. Opened with [the object to reveal when it ends
// (the win popup's decline control), the win popup's hero view, dressed on success].

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shell/BaseUIMenu.h"

namespace game::skins {

class SkinRewardUI : public BaseUIMenu {
 public:
  static constexpr const char* kIdentifier = "Popups/SkinRewardPopup";
  static constexpr float kScaleInSeconds = 0.5f;
  static constexpr float kNoThankAfterSeconds = 3;
  // Up to this level the offer is always a skin; later a draw of 0..99 above this is a car.
  static constexpr int kAlwaysSkinUpToLevel = 7;
  static constexpr int kSkinUpToDraw = 70;

  engine::Ref<engine::SkeletonAnimation> skinAnim;
  engine::Ref<engine::SkeletonAnimation> carAnim;
  engine::Ref<engine::Transform> popup;
  engine::Ref<engine::Button> collectBtn;  // PressedCollect
  engine::Ref<engine::Button> noThankBtn;  // PressedNoThank
  engine::Ref<engine::GameObject> carObj;
  engine::Ref<engine::GameObject> skinObj;
  std::vector<std::string> animWins{"Mode_Escape/win",  "Mode_Escape/win2", "Mode_Escape/win3",
                                    "Mode_Escape/win4", "Mode_Escape/win5", "Mode_Escape/win6"};

  int skinReward = -1;  // the offered skin or car
  bool isSkin = true;
  engine::Ref<engine::GameObject> tempObj;
  engine::Ref<engine::SkeletonAnimation> tempSkeleton;

  void Awake() override;
  void Init(const Params& params) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  // Chooses and shows the offer for a draw of 0..99 (Init draws it). With nothing left to
  // offer the popup reveals the opener's control and closes.
  void Offer(int draw);
  void PressedCollect();
  void PressedNoThank();

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("skinAnim", &SkinRewardUI::skinAnim);
    b.Field("carAnim", &SkinRewardUI::carAnim);
    b.Field("popup", &SkinRewardUI::popup);
    b.Field("collectBtn", &SkinRewardUI::collectBtn);
    b.Field("noThankBtn", &SkinRewardUI::noThankBtn);
    b.Field("carObj", &SkinRewardUI::carObj);
    b.Field("skinObj", &SkinRewardUI::skinObj);
    b.Field("animWins", &SkinRewardUI::animWins);
  }

 protected:
  // However the popup ends (collect, decline, the back key, a level loading under it), the
  // opener's control comes back, so the player always has a way on.
  void OnClosed() override;

 private:
  void Reveal();
  void Close();
};

}  // namespace game::skins

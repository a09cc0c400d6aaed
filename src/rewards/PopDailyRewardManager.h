#pragma once
// The seven-day daily reward ("Popups/DailyRewardPopup"): one prize per calendar day along a
// fixed track. Days 2, 4 and 7 carry a skin and are claimed as they are; the other days can be
// doubled by a rewarded advertisement. Whether a day is due is the shared daily rule (the
// reward clock's day, so winding the device clock back gains nothing).
//
// Controls by name: "ClaimButton", "ClaimX2Button", "ClaimSkinButton", "CloseButton".

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shell/BaseUIMenu.h"

namespace game::rewards {

class PopDailyRewardManager : public BaseUIMenu {
 public:
  static constexpr const char* kIdentifier = "Popups/DailyRewardPopup";
  static constexpr int kDays = 7;
  static constexpr float kClaimRevealSeconds = 1;
  static constexpr float kCloseSeconds = 1.5f;
  static constexpr std::array<int, kDays> dailyRewardCoins{100, 0, 0, 0, 1000, 0, 3000};
  static constexpr std::array<int, kDays> dailyRewardDiamonds{0, 0, 2, 0, 0, 5, 10};
  static constexpr std::array<int, kDays> dailyRewardSkins{0, 8, 0, 14, 0, 0, 16};

  engine::Ref<engine::Transform> dayParent;  // one child per day: where its prize flies from
  std::vector<engine::Ref<engine::GameObject>> gotObj;     // claimed days
  std::vector<engine::Ref<engine::GameObject>> canGetObj;  // the day claimable today
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Button> claimX2Button;
  engine::Ref<engine::Button> claimSkinButton;
  // Shown only when nothing can be claimed, so a player who opens the popup anyway is not stuck.
  engine::Ref<engine::Button> closeButton;
  // The opener's way on, run when the popup closes without a claim (a claim leaves by itself:
  // the popup closes or fades home). Set by whoever opens it; cleared each time it runs.
  std::function<void()> onClosedUnclaimed;

  void Awake() override;
  void Init(const Params& params) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  // The handlers (public for tests and scripted play).
  void ClaimClick();
  void ClaimX2Click();
  // Pays track day `day` (index) `factor` times; the skin is never doubled.
  void Pay(int day, int factor);
  // The track index a claim now would pay, or -1 when nothing is due.
  int DueDay() const;

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("dayParent", &PopDailyRewardManager::dayParent);
    b.Field("gotObj", &PopDailyRewardManager::gotObj);
    b.Field("canGetObj", &PopDailyRewardManager::canGetObj);
    b.Field("claimButton", &PopDailyRewardManager::claimButton);
    b.Field("claimX2Button", &PopDailyRewardManager::claimX2Button);
    b.Field("claimSkinButton", &PopDailyRewardManager::claimSkinButton);
    b.Field("closeButton", &PopDailyRewardManager::closeButton);
  }

 protected:
  void OnClosed() override;

 private:
  void RefreshMarks();
  void Claim(int factor);
  void ShowControl(engine::Button* b, bool shown);
  bool claimed_ = false;  // this showing's claim was made (a second press does nothing)
};

}  // namespace game::rewards

#pragma once
// The lucky wheel ("Popups/SpinPopup"): one free spin a day, any number more for a rewarded
// advertisement. Eight sectors with fixed prizes and weights; a spin turns the wheel for ten
// seconds on a smooth ease and then shows the prize panel, which pays it (twice after an
// advertisement) and returns to the wheel.
//
// The free spin's cooldown is measured on the reward clock (never below the highest time seen,
// so winding the device clock back gains nothing); the moment of the last free spin is kept as
// ISO 8601 UTC. Without network time a recorded spin cannot be timed: the label reads
// "No Internet" and only the advertisement spin is offered.
//
// Controls by name: "SpinButton" (free), "SpinAdsButton", the prize panel's "NoThanksButton"
// (take the prize) and "X2Button" (double it for an advertisement), and "CloseButton".

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "rewards/ItemSpin.h"
#include "shell/BaseUIMenu.h"

namespace game::rewards {

class SpinManager : public BaseUIMenu {
 public:
  static constexpr const char* kIdentifier = "Popups/SpinPopup";
  static constexpr float kSpinSeconds = 10;
  static constexpr float kPrizeDelaySeconds = 0.65f;
  static constexpr float kNoThanksAfterSeconds = 3;
  static constexpr int kAngleSpread = 12;  // degrees either side of a sector's centre

  int fullCircles = 8;
  std::vector<float> sectorsAngles{22, 68, 112, 158, 202, 258, 292, 338};
  std::vector<int> listValueSpin{100, 1, 300, 2, 500, 1, 1000, 3};
  std::vector<int> listTypeSpin{0, 2, 0, 1, 0, 3, 0, 1};
  std::vector<int> listPercentageSpin{30, 2, 27, 5, 20, 3, 10, 3};
  int coinOnUnlockedSkin = 800;
  int timeResetSpin = 24;
  std::vector<int> listType, listValue;  // in use; taken from the two lists above when unset

  engine::Ref<engine::Transform> Circle;
  engine::Ref<engine::GameObject> che;
  engine::Ref<engine::GameObject> lisBtn;
  engine::Ref<engine::Button> btnSpin;
  engine::Ref<engine::Button> btnSpinAds;
  engine::Ref<engine::Text> txtNumberSpin;
  std::vector<engine::Ref<ItemSpin>> listItemSpin;
  std::string coin = "Items/Coin";
  std::string diamon = "Items/Diamond";
  engine::Ref<engine::GameObject> RewardPanel;
  engine::Ref<engine::Image> imgReward;
  engine::Ref<engine::Text> txtReward;
  engine::Ref<engine::Button> x2Btn;
  engine::Ref<engine::Button> nothanksBtn;
  engine::Ref<engine::GameObject> getSkinBtn;
  engine::Ref<engine::Button> closeButton;

  float startAngle = 0;
  float finalAngle = 0;
  float currentLerpRotationTime = 0;
  int index = 0;
  bool isStarted = false;
  bool justFreeSpin = false;
  long long timeRemaining = 0;  // seconds until the next free spin

  void Awake() override;
  void Init(const Params& params) override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  // The handlers (public for tests and scripted play).
  void StartSpinClick(bool ads);
  void GetRewardClick();
  void GetX2RewardClick();
  void CheckViewObjSpin();
  void CloseClick();

  // Which sector a roll of 0..99 lands on.
  int DrawSector(int roll) const;
  // Starts a spin onto `sector`, `offset` degrees from its centre (in [-12, 12)); negative
  // sector: drawn from the world's random source.
  void Spin(int sector = -1, int offset = 0);
  void CheckCooldown();
  // "01:02:05" for 3725 seconds.
  static std::string FormatRemaining(long long seconds);
  // What the prize panel pays for the drawn sector, once: coins or diamonds (kinds 2 and 3 are
  // coinOnUnlockedSkin coins).
  bool PrizeIsDiamonds() const;
  int PrizeAmount() const;
  int SectorAmount(size_t sector) const;

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("Circle", &SpinManager::Circle);
    b.Field("che", &SpinManager::che);
    b.Field("lisBtn", &SpinManager::lisBtn);
    b.Field("btnSpin", &SpinManager::btnSpin);
    b.Field("btnSpinAds", &SpinManager::btnSpinAds);
    b.Field("txtNumberSpin", &SpinManager::txtNumberSpin);
    b.Field("listItemSpin", &SpinManager::listItemSpin);
    b.Field("coin", &SpinManager::coin);
    b.Field("diamon", &SpinManager::diamon);
    b.Field("RewardPanel", &SpinManager::RewardPanel);
    b.Field("imgReward", &SpinManager::imgReward);
    b.Field("txtReward", &SpinManager::txtReward);
    b.Field("x2Btn", &SpinManager::x2Btn);
    b.Field("nothanksBtn", &SpinManager::nothanksBtn);
    b.Field("getSkinBtn", &SpinManager::getSkinBtn);
    b.Field("closeButton", &SpinManager::closeButton);
  }

 protected:
  void OnClosed() override;

 private:
  void ShowFreeSpin(bool free);
  void ShowPrize();
  void Pay(int factor);
  void StartCountdown();
  void SetLabel(const std::string& text);
  bool paid_ = false;  // the prize on the panel was paid
};

}  // namespace game::rewards

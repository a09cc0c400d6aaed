#pragma once
// The game's wrapper around the ad network, used only by API: initialises it once with the ad
// settings, shows and hides the banner, spaces interstitials by InterstitialInterval seconds
// of real time, and shows rewarded videos when the settings allow them.

#include <functional>
#include <memory>

#include "shell/AnalyticID.h"
#include "shell/ApiInfor.h"

namespace engine {
class World;
class AdNetwork;
}  // namespace engine

namespace game {

class AdsMediator {
 public:
  using Done = std::function<void(bool)>;

  explicit AdsMediator(engine::World& world);

  void Init(const ApiInfor& settings);
  // New settings (remote values arrived): muting, banner sizing and the interval follow them.
  void ApplySettings(const ApiInfor& settings);
  bool initialized() const { return initialized_; }

  void ShowAdsBanner(AnalyticID::BannerPosition position, AnalyticID::BannerPlaceID placement);
  void HideAdsBanner();
  // Too soon after the last one, or no ad ready: onClosed(false) at once.
  void ShowAdsInterstitial(Done onClosed, AnalyticID::InterPlaceID placement);
  bool IsRewardAdAvailable() const;
  void ShowAdsReward(Done onResult, AnalyticID::RewardPlaceID placement);
  void LoadRewardVideoAds();

 private:
  engine::AdNetwork* Network() const;
  double Now() const;

  engine::World& world_;
  ApiInfor settings_;
  bool initialized_ = false;
  double lastFullScreenAt_ = -1e18;  // real time the last spaced ad closed
  // Network callbacks may arrive after the mediator is gone; they check this first.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game

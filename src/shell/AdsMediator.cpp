/*
 * Passes ad requests on to the world's ad network and decides when a full-screen ad may show. Init
 * must come first, since showing or loading is refused until then; ApplySettings replaces the
 * settings afterwards. Interstitials and, if so configured, rewarded videos share
 * lastFullScreenAt_, from which the interstitial interval is measured. A refused full-screen
 * request answers its callback with false at once.
 */
#include "shell/AdsMediator.h"

#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "shell/PlatformAccess.h"

namespace game {

namespace {
engine::AdUserSettings UserSettings(const ApiInfor& s) {
  engine::AdUserSettings u;
  u.muted = s.IsMuteAds;
  u.ageRestricted = s.IsAgeRestrictedUser;
  u.bannerSizing = s.useAdaptiveBanner;
  return u;
}

engine::AdBannerPosition ToNetwork(AnalyticID::BannerPosition p) {
  using P = AnalyticID::BannerPosition;
  using N = engine::AdBannerPosition;
  switch (p) {
    case P::Bottom:
      return N::Bottom;
    case P::Top:
      return N::Top;
    case P::TopLeft:
      return N::TopLeft;
    case P::TopRight:
      return N::TopRight;
    case P::BottomLeft:
      return N::BottomLeft;
    case P::BottomRight:
      return N::BottomRight;
    case P::Center:
      return N::Center;
  }
  // Reached only by a value outside the enum.
  return N::Bottom;
}
}  // namespace

AdsMediator::AdsMediator(engine::World& world) : world_(world) {}

// Looked up on each use and possibly null, so every caller checks it.
engine::AdNetwork* AdsMediator::Network() const { return world_.Get<engine::AdNetwork>(); }
// Unscaled time, so pausing or slowing the game does not stretch the interstitial interval.
double AdsMediator::Now() const { return world_.time().unscaledTime; }

void AdsMediator::Init(const ApiInfor& settings) {
  // Later calls are ignored along with their settings; changes go through ApplySettings.
  if (initialized_) return;
  initialized_ = true;
  settings_ = settings;
  if (auto* net = Network()) {
    auto* links = world_.Get<PlatformLinks>();
    net->Initialize(links ? links->adsAppKey : std::string(), UserSettings(settings_));
  }
}

void AdsMediator::ApplySettings(const ApiInfor& settings) {
  settings_ = settings;
  if (auto* net = Network()) net->SetUserSettings(UserSettings(settings_));
}

void AdsMediator::ShowAdsBanner(AnalyticID::BannerPosition position,
                                AnalyticID::BannerPlaceID placement) {
  if (auto* net = Network(); net && initialized_)
    net->ShowBanner(ToNetwork(position), AnalyticID::NameOf(placement));
}

void AdsMediator::HideAdsBanner() {
  if (auto* net = Network()) net->HideBanner();
}

void AdsMediator::ShowAdsInterstitial(Done onClosed, AnalyticID::InterPlaceID placement) {
  auto* net = Network();
  // With an interval of 30, an ad that closed at 100 blocks interstitials until 130: at 120 the
  // difference is 20, which is too soon.
  bool tooSoon = Now() - lastFullScreenAt_ < settings_.InterstitialInterval;
  if (!net || !initialized_ || tooSoon || !net->IsInterstitialReady()) {
    // When no ad is ready, the refusal also starts a load, so a later request can succeed.
    if (net && initialized_ && !net->IsInterstitialReady()) net->LoadInterstitial();
    if (onClosed) onClosed(false);
    return;
  }
  // The network may answer after the mediator is destroyed. The expired pointer then keeps the
  // callback away from the members, while onClosed still runs.
  std::weak_ptr<int> alive = alive_;
  net->ShowInterstitial(AnalyticID::NameOf(placement), [this, alive, onClosed](bool shown) {
    // Only an ad that was really shown restarts the interval; a failed one does not delay the next
    // attempt.
    if (shown && !alive.expired()) lastFullScreenAt_ = Now();
    if (onClosed) onClosed(shown);
  });
}

bool AdsMediator::IsRewardAdAvailable() const {
  auto* net = Network();
  return net && initialized_ && settings_.IsUseReward && net->IsRewardedReady();
}

void AdsMediator::ShowAdsReward(Done onResult, AnalyticID::RewardPlaceID placement) {
  auto* net = Network();
  if (!IsRewardAdAvailable()) {
    if (onResult) onResult(false);
    return;
  }
  std::weak_ptr<int> alive = alive_;
  // The interval restarts whether or not the reward was earned, unlike an interstitial, which must
  // have been shown.
  net->ShowRewarded(AnalyticID::NameOf(placement), [this, alive, onResult](bool earned) {
    // With the switch on, a rewarded video also starts the interstitial interval, so an
    // interstitial never follows right after one.
    if (!alive.expired() && settings_.UseInterIntervalForReward) lastFullScreenAt_ = Now();
    if (onResult) onResult(earned);
  });
}

void AdsMediator::LoadRewardVideoAds() {
  if (auto* net = Network(); net && initialized_) net->LoadRewarded();
}

}  // namespace game

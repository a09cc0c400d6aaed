#pragma once
// The facade every ad and store call of the game goes through: banner, interstitials and
// rewarded videos by placement (through AdsMediator), the ad settings delivered under the
// remote key "api_infor", the store review prompt, the installed-app check, the version number
// and the day-cohort analytics.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"
#include "shell/AdsMediator.h"
#include "shell/AnalyticID.h"
#include "shell/ApiInfor.h"

namespace game {

class API : public engine::Component, public engine::WorldSingleton<API> {
 public:
  using Done = std::function<void(bool)>;
  static constexpr const char* kRewardUnavailableToast = "Video Ads are unavailable at the moment";

  std::string apiKey = "api_infor";
  engine::Ref<engine::GameObject> loadingObj;
  // Editor-set settings per platform; the Android copy is used.
  ApiInfor androidInfor;
  ApiInfor iosInfor;
  // The settings in force.
  ApiInfor infor;
  bool finishSetData = false;
  // Shows a short message; unset, the toast service shows it.
  std::function<void(const std::string&)> showToast;
  // Local time, replaceable for tests of the day cohorts.
  std::function<std::chrono::system_clock::time_point()> clock;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowBanner(AnalyticID::BannerPosition position,
                  AnalyticID::BannerPlaceID placement = AnalyticID::BannerPlaceID::None);
  void HideBanner();
  bool bannerShowing() const { return bannerShowing_; }
  // Continues in onClosed whatever happens; false at once when interstitials are off or offline.
  void ShowFull(Done onClosed, AnalyticID::InterPlaceID placement);
  // callback(true) only when the reward was earned. A newer request replaces a pending one,
  // whose callback is then never called.
  void ShowReward(Done callback, AnalyticID::RewardPlaceID placement);
  bool IsRewardLoaded();
  bool HasTurnOffInternet();
  void RequestReview();
  bool IsAppInstalled(const std::string& bundleID);
  static bool IsAndroid() { return true; }
  static bool IsIOS() { return false; }

  // The application's version as a number: parts from last to first weighted 1, 10, 100, …
  static int GetVersionNumber();
  static int VersionNumberOf(std::string_view versionText);

  // The messaging token arrived (kept for the push hooks only; never logged or tracked).
  const std::string& MessagingToken() const { return messagingToken_; }
  std::function<void(const std::string& token)> onTokenReceived;
  std::function<void(const std::string& title, const std::string& body)> onMessageReceived;

  // Applies a remote "api_infor" value; a malformed one keeps the current settings.
  void ApplyRemoteSettings(const engine::Json& value);
  AdsMediator* mediator() { return mediator_.get(); }
  // Written by the debug routine ("Tag Corvane log {0}") while debug logging is on.
  void DebugLog(const std::string& message) const;
  const std::string& lastToast() const { return lastToast_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("apiKey", &API::apiKey);
    b.Field("loadingObj", &API::loadingObj);
    b.Field("androidInfor", &API::androidInfor);
    b.Field("iosInfor", &API::iosInfor);
  }

 private:
  void InitAds();
  void OnSetDataCompleted();
  void ShowLoading(bool show);
  void Toast(const std::string& text);
  engine::Routine ReinitAfterDelay();
  engine::Routine DayCohorts();
  void CheckDayCohort();

  std::unique_ptr<AdsMediator> mediator_;
  Done pendingReward_;
  uint64_t rewardRequest_ = 0;  // which request the pending callback belongs to
  bool bannerShowing_ = false;
  bool messagingSubscribed_ = false;
  std::string lastToast_;
  uint64_t onSetDefaultId_ = 0, onSetDataCompletedId_ = 0;
  std::vector<uint64_t> messagingIds_;
  std::string messagingToken_;
};

}  // namespace game

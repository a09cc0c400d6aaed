#pragma once
// The ad settings record, delivered as JSON under the remote key "api_infor".

#include <optional>
#include <string>

#include "engine/core/Reflection.h"

namespace game {

struct ApiInfor {
  bool IsEnableDebug = false;
  bool IsUseBanner = false;
  bool IsUseInterstitial = false;
  bool IsUseReward = false;
  bool IsMuteAds = false;
  std::string useAdaptiveBanner;
  bool IsAgeRestrictedUser = false;
  int InterstitialInterval = 60;
  bool UseInterIntervalForReward = false;
  float TimeLoading = 1;

  template <class B>
  static void Reflect(B& b) {
    b.Field("IsEnableDebug", &ApiInfor::IsEnableDebug);
    b.Field("IsUseBanner", &ApiInfor::IsUseBanner);
    b.Field("IsUseInterstitial", &ApiInfor::IsUseInterstitial);
    b.Field("IsUseReward", &ApiInfor::IsUseReward);
    b.Field("IsMuteAds", &ApiInfor::IsMuteAds);
    b.Field("useAdaptiveBanner", &ApiInfor::useAdaptiveBanner);
    b.Field("IsAgeRestrictedUser", &ApiInfor::IsAgeRestrictedUser);
    b.Field("InterstitialInterval", &ApiInfor::InterstitialInterval);
    b.Field("UseInterIntervalForReward", &ApiInfor::UseInterIntervalForReward);
    b.Field("TimeLoading", &ApiInfor::TimeLoading);
  }

  engine::Json ToJson() const;
  // Reads a record given as a JSON object or as JSON text of one. Fields it lacks keep the
  // values of `base`; anything malformed (not JSON, not an object, a field of the wrong type)
  // gives nullopt and the reason in `error`.
  static std::optional<ApiInfor> FromJson(const engine::Json& value, const ApiInfor& base,
                                          std::string* error);
};

}  // namespace game

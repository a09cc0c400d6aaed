#pragma once
// Forwards the game's named analytics events, with optional parameters, to every analytics
// back end, and attribution events to every attribution back end. It also reports the app
// being paused ("app_left"), losing focus ("app_ignore") and regaining it ("app_back").

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldSingleton.h"
#include "engine/platform/AnalyticsBackend.h"

namespace game {

class TrackingManager : public engine::Component, public engine::WorldSingleton<TrackingManager> {
 public:
  std::vector<std::shared_ptr<engine::AnalyticsBackend>> Analytics;
  std::vector<std::shared_ptr<engine::AnalyticsBackend>> LimitedAnalytics;  // attribution
  bool IsInited = false;
  // Editor switch: the analytics service's back ends are used.
  bool useAnalytics = true;

  // Sends to every back end; the result is the first failure, if any (every back end still
  // gets the event).
  engine::SendResult TrackEvent(const std::string& name, engine::AnalyticsParams parameters = {});
  engine::SendResult TrackAttributionEvent(const std::string& token);
  // For callers that may run without the shell (tools, bare test scenes): sends when a
  // tracking manager exists.
  static void Track(const std::string& name, engine::AnalyticsParams parameters = {});

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("useAnalytics", &TrackingManager::useAnalytics);
  }

 private:
  engine::SendResult SendTo(std::vector<std::shared_ptr<engine::AnalyticsBackend>>& list,
                            engine::AnalyticsEvent event);
  std::string lastReportedError_;
};

}  // namespace game

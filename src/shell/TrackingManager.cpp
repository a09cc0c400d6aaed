/*
 * Stamps each event with the time and hands it to one of two back-end lists, chosen by channel.
 * Awake takes the lists from the world's analytics service, the event methods build an event, and
 * SendTo delivers it. The static Track adds error logging on top of the returned result.
 */
#include "shell/TrackingManager.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsService.h"

namespace game {

void TrackingManager::Awake() {
  if (auto* service = world().Get<engine::AnalyticsService>()) {
    // The switch covers this list only; attribution back ends are taken whether or not it is set.
    if (useAnalytics) Analytics = service->analytics;
    LimitedAnalytics = service->attribution;
  }
  IsInited = true;
}

void TrackingManager::OnDestroy() {
  for (auto& b : Analytics) b->Flush();
  for (auto& b : LimitedAnalytics) b->Flush();
}

engine::SendResult TrackingManager::SendTo(
    std::vector<std::shared_ptr<engine::AnalyticsBackend>>& list, engine::AnalyticsEvent event) {
  event.wallTime = engine::UtcTimestamp();
  event.runSeconds = world().time().unscaledTime;
  engine::SendResult first;
  for (auto& backend : list) {
    engine::SendResult r = backend->Send(event);
    // Only the first failure is kept, prefixed with its back end's name; the loop goes on so that
    // later back ends still get the event.
    if (!r.ok && first.ok)
      first = engine::SendResult::Fail(std::string(backend->name()) + ": " + r.error);
  }
  return first;
}

engine::SendResult TrackingManager::TrackEvent(const std::string& name,
                                               engine::AnalyticsParams parameters) {
  engine::AnalyticsEvent e;
  e.channel = engine::AnalyticsChannel::Analytics;
  e.name = name;
  e.params = std::move(parameters);
  return SendTo(Analytics, std::move(e));
}

engine::SendResult TrackingManager::TrackAttributionEvent(const std::string& token) {
  engine::AnalyticsEvent e;
  e.channel = engine::AnalyticsChannel::Attribution;
  e.name = token;
  return SendTo(LimitedAnalytics, std::move(e));
}

void TrackingManager::Track(const std::string& name, engine::AnalyticsParams parameters) {
  if (auto* t = Instance()) {
    auto r = t->TrackEvent(name, std::move(parameters));
    // A back end that stays broken is reported once, not for every event.
    if (!r.ok && r.error != t->lastReportedError_)
      engine::Debug::LogError("Analytics event " + name + " not delivered: " + r.error);
    // A success clears the remembered error, so the same failure is logged again if it returns
    // after a recovery.
    t->lastReportedError_ = r.ok ? std::string() : r.error;
  }
}

void TrackingManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  TrackEvent("app_left");
  // Flushed here because a mobile system may end a paused app without OnDestroy being called.
  for (auto& b : Analytics) b->Flush();
}

void TrackingManager::OnApplicationFocus(bool focused) {
  TrackEvent(focused ? "app_back" : "app_ignore");
}

}  // namespace game

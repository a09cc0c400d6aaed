#include "shell/ScreenAnalytics.h"

#include "shell/TrackingManager.h"

namespace game {

void ScreenAnalytics::Start() {
  if (trackingType == TrackingType::Screen)
    TrackingManager::Track("screen_appear", {{"screenID", AnalyticID::NameOf(screenID)}});
}

void ScreenAnalytics::OnButtonPressed() {
  if (trackingType != TrackingType::Button) return;
  TrackingManager::Track("screen_follow", {{AnalyticID::NameOf(screenID), AnalyticID::NameOf(buttonID)}});
}

}  // namespace game

/*
 * Sends one tracking event at start or one for each button press, depending on trackingType, which
 * Start reads to decide whether to attach a click listener.
 */
#include "shell/ScreenAnalytics.h"

#include "engine/canvas/Button.h"
#include "shell/TrackingManager.h"

namespace game {

void ScreenAnalytics::Start() {
  if (trackingType == TrackingType::Screen) {
    TrackingManager::Track("screen_appear", {{"screenID", AnalyticID::NameOf(screenID)}});
    return;
  }
  if (auto* button = GetComponent<engine::Button>()) {
    engine::Ref<ScreenAnalytics> self(this);
    button->onClick.AddListener(
        [self] {
          if (auto* s = self.Get()) s->OnButtonPressed();
        },
        *this);
  }
}

void ScreenAnalytics::OnButtonPressed() {
  // Tested again because the method is public: a direct call in Screen mode reports nothing.
  if (trackingType != TrackingType::Button) return;
  TrackingManager::Track("screen_follow",
                         {{AnalyticID::NameOf(screenID), AnalyticID::NameOf(buttonID)}});
}

}  // namespace game

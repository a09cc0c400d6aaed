#pragma once
// Reports a screen view when its screen starts ("screen_appear") or a press of the button on
// the same object ("screen_follow"), with the names of AnalyticID.

#include "engine/core/Component.h"
#include "shell/AnalyticID.h"

namespace game {

enum class TrackingType { Screen, Button };

inline const engine::EnumNames<TrackingType>& NamesOf(TrackingType) {
  static const engine::EnumNames<TrackingType> n{{"Screen", TrackingType::Screen},
                                                 {"Button", TrackingType::Button}};
  return n;
}

class ScreenAnalytics : public engine::Component {
 public:
  AnalyticID::ScreenID screenID = AnalyticID::ScreenID::Home;
  AnalyticID::ButtonID buttonID = AnalyticID::ButtonID::GetCoin;
  TrackingType trackingType = TrackingType::Button;

  void Start() override;
  // The button on this object was pressed (the canvas button calls this).
  void OnButtonPressed();

  template <class B>
  static void Reflect(B& b) {
    b.Field("screenID", &ScreenAnalytics::screenID);
    b.Field("buttonID", &ScreenAnalytics::buttonID);
    b.Field("trackingType", &ScreenAnalytics::trackingType);
  }
};

}  // namespace game

#pragma once
// Footsteps on a skeletal character: whenever its animation fires the event named `eventName`
// (in any animation), the "PlayerRun" sound plays.

#include <string>

#include "engine/core/Component.h"

namespace game {

class HandleEventWithAudio : public engine::Component {
 public:
  std::string eventName;

  template <class B>
  static void Reflect(B& b) {
    b.Field("eventName", &HandleEventWithAudio::eventName);
  }

  void Start() override;
};

}  // namespace game

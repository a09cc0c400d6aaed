#pragma once
// A flow trigger placed in a level: the start point, the exit, turn and wait points, and
// traps for the hero or the treasure.

#include "engine/core/Component.h"
#include "modes/pinpull/PinPullTypes.h"

namespace game::pinpull {

class TriggerPlayerMove : public engine::Component {
 public:
  MoveType moveType = MoveType::StartGame;
  bool turnLeft = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("moveType", &TriggerPlayerMove::moveType);
    b.Field("turnLeft", &TriggerPlayerMove::turnLeft);
  }
};

}  // namespace game::pinpull

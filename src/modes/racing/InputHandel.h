#pragma once
// Turns touches and the arrow keys into lane commands. A held touch that has travelled more
// than `delta` pixels from its anchor gives one command in its horizontal direction and moves
// the anchor there, so one long swipe gives one command per `delta` pixels; a touch that has
// not travelled that far gives "stop".

#include "engine/anim/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

namespace game::racing {

class InputHandel : public engine::Component {
 public:
  // The three lane-command notifications, shared by every InputHandel of the world. Listeners
  // connect with their lifetime token and are dropped when their owner goes.
  struct Commands : engine::Subsystem {
    engine::Signal<> left, right, stop;
    static Commands& Of(engine::World& world);
  };

  float delta = 50;
  engine::Vec2 touchPos;
  bool mouseUp = false;

  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("delta", &InputHandel::delta);
  }
};

}  // namespace game::racing

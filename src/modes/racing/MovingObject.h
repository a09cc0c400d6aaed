#pragma once
// An obstacle or coin on the road: scrolls with the road once the race has started, and is
// destroyed when it meets an object tagged "Pet" (the remover below the screen, the police car).

#include "modes/racing/RoadMover.h"

namespace game::racing {

class MovingObject : public RoadMover {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    RoadMover::Reflect(b);
  }

 protected:
  bool Moves() const override;
};

}  // namespace game::racing

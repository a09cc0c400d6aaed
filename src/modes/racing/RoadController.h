#pragma once
// A scrolling roadside tile. Its art repeats every half of the collider's height, so when it
// has moved a quarter of that height from its parent's origin it jumps back by half the height
// (and onto x 0, so it never drifts) without a visible seam. Tiles scroll from the start, so
// the road already moves while the police car drives up.

#include "engine/core/Ref.h"
#include "modes/racing/RoadMover.h"

namespace engine {
class BoxCollider2D;
}

namespace game::racing {

class RoadController : public RoadMover {
 public:
  engine::Ref<engine::BoxCollider2D> col;  // gives the tile's height
  float distance = 0;                      // a quarter of that height

  void Start() override;

  template <class B>
  static void Reflect(B& b) {
    RoadMover::Reflect(b);
    b.Field("col", &RoadController::col);
  }

 protected:
  void AfterMove() override;
};

}  // namespace game::racing

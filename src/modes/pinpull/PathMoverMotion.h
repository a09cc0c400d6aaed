#pragma once
// Moves a pin, track pin or lever platform through the engine's path mover.

#include "engine/core/Ref.h"
#include "modes/pinpull/PathMotion.h"

namespace engine {
class PathMover;
}

namespace game::pinpull {

class PathMoverMotion final : public PathMotion {
 public:
  explicit PathMoverMotion(engine::PathMover& mover);
  engine::PathMover* mover() const { return mover_.Get(); }

  void Move() override;
  float TimeToNextPoint() const override;
  void Stop() override;

 private:
  engine::Ref<engine::PathMover> mover_;
};

}  // namespace game::pinpull

#pragma once
// Shows the physics world's collider outlines on top of the game (--debug-physics, or F3
// at any time): hands them to the renderer's debug list once per frame.

#include "engine/core/Subsystem.h"

namespace engine {
class Input;
class PhysicsWorld;
class Renderer;
}  // namespace engine

namespace app {

class PhysicsDebugOverlay : public engine::Subsystem {
 public:
  PhysicsDebugOverlay(engine::PhysicsWorld& physics, engine::Renderer& renderer,
                      engine::Input& input)
      : physics_(physics), renderer_(renderer), input_(input) {}

  void PollInput(engine::World& world) override;
  // After animation, so the outlines match this frame's poses.
  void UpdateAnimators(engine::World& world, float dt, float unscaledDt) override;

 private:
  engine::PhysicsWorld& physics_;
  engine::Renderer& renderer_;
  engine::Input& input_;
};

}  // namespace app

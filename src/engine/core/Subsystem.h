#pragma once
// A service installed in a World (physics, rendering, input, audio, platform services...).
// The frame loop calls each hook at its fixed place (see FrameLoop.h); services that only
// answer calls leave the hooks empty.

namespace engine {

class World;
class GameObject;

class Subsystem {
 public:
  virtual ~Subsystem() = default;

  // 1. Poll the platform for this frame's input.
  virtual void PollInput(World& world) {}
  // 3. One physics step of `dt` seconds, after FixedUpdate; deliver contacts here.
  virtual void PhysicsStep(World& world, float dt) {}
  // 6. Advance tweens.
  virtual void UpdateTweens(World& world, float dt, float unscaledDt) {}
  // 7. Advance skeletons and state animators.
  virtual void UpdateAnimators(World& world, float dt, float unscaledDt) {}
  // 10. Draw the frame.
  virtual void Render(World& world) {}

  // Scene changes: before the old scene's objects are destroyed, and after the new one is in.
  virtual void OnSceneUnloading(World& world) {}
  virtual void OnSceneLoaded(World& world) {}
};

}  // namespace engine

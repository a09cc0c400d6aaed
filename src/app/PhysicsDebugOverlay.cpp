#include "app/PhysicsDebugOverlay.h"

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"

namespace app {

void PhysicsDebugOverlay::PollInput(engine::World&) {
  // Installed after Input, so this frame's keys are already known.
  if (input_.GetKeyDown(engine::KeyCode::F3)) physics_.SetDebugDraw(!physics_.debugDraw());
}

void PhysicsDebugOverlay::UpdateAnimators(engine::World&, float, float) {
  engine::DebugDraw& draw = renderer_.debugDraw();
  draw.enabled = physics_.debugDraw();
  if (!draw.enabled) return;
  for (const engine::DebugShape& s : physics_.DebugShapes()) {
    if (s.kind == engine::DebugShape::Kind::Circle) {
      draw.AddCircle(s.a, s.radius, s.color);
      draw.AddLine(s.a, s.b, s.color);  // shows how the body is turned
    } else {
      draw.AddLine(s.a, s.b, s.color);
    }
  }
}

}  // namespace app

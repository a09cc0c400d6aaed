/*
 * Polls the arrow keys and the held pointer on each update and fires the world's shared lane
 * signals.
 */
#include "modes/racing/InputHandel.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game::racing {

// Created on first use, so listeners and input components may ask for it in either order.
InputHandel::Commands& InputHandel::Commands::Of(engine::World& world) {
  if (auto* c = world.Get<Commands>()) return *c;
  return world.AddSystem<Commands>();
}

void InputHandel::Update() {
  auto* input = world().Get<engine::Input>();
  if (!input) return;
  auto& commands = Commands::Of(world());
  if (input->GetKeyDown(engine::KeyCode::LeftArrow)) commands.left();
  if (input->GetKeyDown(engine::KeyCode::RightArrow)) commands.right();

  if (input->GetMouseButtonDown(0)) touchPos = input->mousePosition();
  if (input->GetMouseButtonUp(0)) mouseUp = false;
  if (!input->GetMouseButton(0)) return;
  engine::Vec2 pos = input->mousePosition();
  engine::Vec2 d = pos - touchPos;
  if (d.Length() <= delta) {
    commands.stop();
    return;
  }
  float ax = std::fabs(d.x), ay = std::fabs(d.y);
  if (ax > ay) {
    if (d.x <= 0)
      commands.left();
    else
      commands.right();
    // With delta 50 and the anchor at x 100, reaching 151 fires right and moves the anchor to 151,
    // so the next command needs x above 201.
    touchPos = pos;
    mouseUp = true;
  } else if (ay > ax) {
    touchPos = pos;  // a vertical swipe gives no command, but a later turn starts from here
  }
}

}  // namespace game::racing

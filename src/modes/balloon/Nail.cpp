/*
 * Plays the landing sound on a collision only when the main camera is closer than
 * kHearingDistance; at exactly 7.5 units, or without a camera, it stays silent.
 */
#include "modes/balloon/Nail.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "modes/balloon/BalloonFeedback.h"

namespace game::balloon {

void Nail::OnCollisionEnter2D(const engine::Collision2D&) {
  auto* camera = engine::Camera::Main(world());
  if (!camera) return;
  if (engine::Vec2::Distance(camera->transform().position(), transform().position()) <
      kHearingDistance)
    PlaySound("SpikeFall");
}

}  // namespace game::balloon

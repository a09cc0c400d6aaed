#pragma once
// The world height of a sprite as drawn: its authored size (or the sprite's own) times the
// object's scale. Air movers spread their rays over it.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"

namespace game::balloon {

inline float SpriteWorldHeight(const engine::SpriteRenderer* sprite) {
  if (!sprite) return 0;
  float h = sprite->size.y;
  if (h <= 0)
    if (auto* renderer = sprite->world().Get<engine::Renderer>())
      if (const engine::VectorSprite* s = renderer->FindSprite(sprite->sprite)) h = s->size.y;
  if (h <= 0) h = 1;
  return h * std::abs(sprite->transform().lossyScale().y);
}

// The y of ray k of an air mover spread over height h: 0, -1, +2, -3, ... steps of h / divisor.
inline float RaySpread(int k, float h, float divisor) {
  return static_cast<float>(k) * h / divisor * (k % 2 == 0 ? 1.0f : -1.0f);
}

}  // namespace game::balloon

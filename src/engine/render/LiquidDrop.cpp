/*
 * Queues one particle, its radius scaled by the larger absolute axis: a scale of (-3, 2) triples
 * it.
 */
#include "engine/render/LiquidDrop.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

void LiquidDrop::Draw(Renderer& renderer) {
  Vec2 s = transform().lossyScale();
  float scale = std::max(std::fabs(s.x), std::fabs(s.y));
  renderer.liquids().Add(liquid, transform().position(), radius * scale, Key(renderer));
}

}  // namespace engine

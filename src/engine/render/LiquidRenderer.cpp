/*
 * Hands each listed position to the liquid pass under one shared sort key.
 */
#include "engine/render/LiquidRenderer.h"

#include "engine/render/Renderer.h"

namespace engine {

void LiquidRenderer::Draw(Renderer& renderer) {
  SortKey key = Key(renderer);
  for (Vec2 p : positions) renderer.liquids().Add(liquid, p, radius, key);
}

}  // namespace engine

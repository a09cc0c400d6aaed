#pragma once
// Draws a list of particle positions of one liquid as one smooth body (code that keeps its
// particles outside game objects fills `positions` every frame). Positions are world units.

#include <string>
#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

class LiquidRenderer : public Drawable {
 public:
  std::string liquid = "Water";
  float radius = 0.1f;
  std::vector<Vec2> positions;

  LiquidRenderer() { sortingLayer = "Liquid"; }
  void Draw(Renderer& renderer) override;

  template <class B>
  static void Reflect(B& b) {
    Drawable::Reflect(b);
    b.Field("liquid", &LiquidRenderer::liquid);
    b.Field("radius", &LiquidRenderer::radius);
    b.Field("positions", &LiquidRenderer::positions);
  }
};

}  // namespace engine

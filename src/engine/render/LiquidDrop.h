#pragma once
// The look of one liquid particle: adds the object's position to the renderer's liquid pass,
// where the drops of one liquid and sort key merge into one smooth body.
// "liquid" names the style: Water, Lava, Stone or Gas.

#include <string>

#include "engine/render/Drawable.h"

namespace engine {

class LiquidDrop : public Drawable {
 public:
  std::string liquid = "Water";
  float radius = 0.1f;  // world units, times the object's scale

  LiquidDrop() { sortingLayer = "Liquid"; }
  void Draw(Renderer& renderer) override;

  template <class B>
  static void Reflect(B& b) {
    Drawable::Reflect(b);
    b.Field("liquid", &LiquidDrop::liquid);
    b.Field("radius", &LiquidDrop::radius);
  }
};

}  // namespace engine

#pragma once
// Base of components that draw in the world every frame (sprites, lines, particles, skeletons).
// The renderer calls Draw on every active, enabled one before it sorts and batches the frame.

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {

class Drawable : public Component {
 public:
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  virtual void Draw(Renderer& renderer) = 0;
  SortKey Key(const Renderer& r) const { return r.Key(sortingLayer, sortingOrder); }
  // The owner's world placement: position, rotation, lossy scale (negative scale mirrors).
  Affine2D WorldMatrix() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("sortingLayer", &Drawable::sortingLayer);
    b.Field("sortingOrder", &Drawable::sortingOrder);
  }
};

}  // namespace engine

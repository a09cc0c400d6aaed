#pragma once
// Base of components that draw in the world every frame (sprites, lines, particles, skeletons).
// While enabled on an active object a drawable is registered with the world's renderer, which
// calls Draw on the registered ones before it sorts and batches the frame.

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

  // Registration with the renderer; subclasses hook OnDrawableEnable/OnDrawableDisable.
  void OnEnable() final;
  void OnDisable() final;

  template <class B>
  static void Reflect(B& b) {
    b.Field("sortingLayer", &Drawable::sortingLayer);
    b.Field("sortingOrder", &Drawable::sortingOrder);
  }

 protected:
  virtual void OnDrawableEnable() {}
  virtual void OnDrawableDisable() {}

 private:
  friend class Renderer;
  Renderer* renderer_ = nullptr;  // the renderer this is registered with
  int rendererSlot_ = -1;         // its place in that renderer's list
};

}  // namespace engine

/*
 * Registers a drawable before its enable hook and unregisters it before its disable hook, using
 * the stored renderer_ rather than a new lookup.
 */
#include "engine/render/Drawable.h"

#include "engine/core/World.h"

namespace engine {

Affine2D Drawable::WorldMatrix() const {
  const Transform& t = transform();
  return Affine2D::TRS(t.position(), t.rotation(), t.lossyScale());
}

void Drawable::OnEnable() {
  if (auto* r = world().Get<Renderer>()) r->Register(*this);
  OnDrawableEnable();
}

void Drawable::OnDisable() {
  if (renderer_) renderer_->Unregister(*this);
  OnDrawableDisable();
}

}  // namespace engine

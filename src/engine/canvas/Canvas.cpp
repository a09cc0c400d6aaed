#include "engine/canvas/Canvas.h"

#include <cmath>

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/World.h"

namespace engine {

CanvasSystem* Canvas::system() const { return world().Get<CanvasSystem>(); }

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(match)));
}

Vec2 Canvas::screenSize() const {
  if (auto* s = system()) return s->screenSize();
  return referenceResolution;
}

float Canvas::scaleFactor() const {
  return ScaleFor(screenSize(), referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

void Canvas::OnEnable() {
  if (auto* s = system()) s->Register(*this);
}
void Canvas::OnDisable() {
  if (auto* s = system()) s->Unregister(*this);
}
void Canvas::OnDestroy() {
  if (auto* s = system()) s->Unregister(*this);
}

}  // namespace engine

/*
 * Works out how many pixels one canvas unit covers and keeps the canvas registered with its
 * world's CanvasSystem while enabled. Without a system, the reference resolution stands in for the
 * screen and the safe area.
 */
#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/World.h"

namespace engine {

CanvasSystem* Canvas::system() const { return world().Get<CanvasSystem>(); }

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  // Blending logarithms treats doubling and halving evenly: twice the reference width at the
  // reference height with a match of 0.5 gives about 1.41, not 1.5.
  return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(match)));
}

Vec2 Canvas::screenSize() const {
  if (auto* s = system()) return s->screenSize();
  return referenceResolution;
}

float Canvas::ExpandScaleFor(Vec2 safeSize, Vec2 reference) {
  if (safeSize.x <= 0 || safeSize.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  return std::min(safeSize.x / reference.x, safeSize.y / reference.y);
}

float Canvas::scaleFactor() const {
  if (scaleMode == CanvasScaleMode::MatchWidthOrHeight)
    return ScaleFor(screenSize(), referenceResolution, matchWidthOrHeight);
  auto* s = system();
  Rect safe = s ? s->safeArea() : Rect{0, 0, referenceResolution.x, referenceResolution.y};
  return ExpandScaleFor({safe.width, safe.height}, referenceResolution);
}

// Divides the full screen, not the safe area, so in Expand mode the canvas also covers the
// margins.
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

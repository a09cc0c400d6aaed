#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera* Camera::Main(const World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->enabled() && !c->IsDestroying() && (!best || c->depth > best->depth)) best = c;
  return best;
}

Vec2 Camera::ScreenSize() const {
  if (auto* r = world().Get<Renderer>()) return r->screenSize();
  return {540, 960};
}

float Camera::PixelsPerUnit() const {
  return ScreenSize().y / (2 * std::max(1e-4f, orthographicSize));
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 s = ScreenSize();
  float ppu = PixelsPerUnit();
  return transform().position() + (screen - s / 2) / ppu;
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
  Vec2 s = ScreenSize();
  return (w - transform().position()) * PixelsPerUnit() + s / 2;
}

Rect Camera::ViewRect() const {
  Vec2 s = ScreenSize() / PixelsPerUnit();
  Vec2 c = transform().position();
  return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}

}  // namespace engine

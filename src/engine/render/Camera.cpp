/*
 * Converts between world units and screen pixels for a camera and decides which camera draws. The
 * conversions share one scale, PixelsPerUnit, and one anchor, the centre of SafeRect, so
 * ScreenToWorldPoint and WorldToScreenPoint undo each other. Screen data comes from the world's
 * Renderer, with fixed fallbacks when there is none.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera* Camera::Main(const World& world) {
  if (auto* r = world.Get<Renderer>()) return r->MainCamera(world);
  Camera* best = nullptr;
  // Without a renderer nothing is registered, so every camera is scanned; the strict > keeps the
  // first one found among equal depths.
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->enabled() && !c->IsDestroying() && (!best || c->depth > best->depth)) best = c;
  return best;
}

void Camera::OnEnable() {
  if (auto* r = world().Get<Renderer>()) r->RegisterCamera(*this);
}

void Camera::OnDisable() {
  if (auto* r = world().Get<Renderer>()) r->UnregisterCamera(*this);
}

Vec2 Camera::ScreenSize() const {
  if (auto* r = world().Get<Renderer>()) return r->screenSize();
  return {540, 960};
}

Rect Camera::SafeRect() const {
  if (auto* r = world().Get<Renderer>()) return r->SafeArea();
  Vec2 s = ScreenSize();
  return {0, 0, s.x, s.y};
}

float Camera::PixelsPerUnit() const {
  Rect safe = SafeRect();
  // The floors keep the scale above zero, since ScreenToWorldPoint divides by it. With size 5 and
  // aspect 9/16, a 1080x2400 safe area gives 240 by height but 192 by width, so 192 wins.
  float halfHeight = std::max(1e-4f, orthographicSize);
  float ppu = std::max(1.0f, safe.height) / (2 * halfHeight);
  // A screen narrower than the authored view fits its width instead.
  if (fitAspect > 0) ppu = std::min(ppu, std::max(1.0f, safe.width) / (2 * halfHeight * fitAspect));
  return ppu;
}

Vec2 Camera::ViewCenterOnScreen() const {
  Rect safe = SafeRect();
  return {safe.x + safe.width / 2, safe.y + safe.height / 2};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  return transform().position() + (screen - ViewCenterOnScreen()) / PixelsPerUnit();
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
  return (w - transform().position()) * PixelsPerUnit() + ViewCenterOnScreen();
}

Rect Camera::ViewRect() const {
  // Starts from pixel (0, 0) because an uneven safe area puts the camera's position off the
  // screen's centre.
  Vec2 bottomLeft = ScreenToWorldPoint({0, 0});
  Vec2 s = ScreenSize() / PixelsPerUnit();
  return {bottomLeft.x, bottomLeft.y, s.x, s.y};
}

Rect Camera::AuthoredRect() const {
  float h = 2 * orthographicSize;
  float w = fitAspect > 0 ? h * fitAspect : ScreenSize().x / PixelsPerUnit();
  Vec2 c = transform().position();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine

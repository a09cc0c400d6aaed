/*
 * Moves the camera in LateUpdate towards the position that shows its targets at the framing point.
 * TargetsCentre gives the weighted centre, Desired adds the offset and framing, and LateUpdate
 * applies the dead zone and damping for each axis. CenterOnTargets uses the same Desired position
 * but jumps there. Targets are held by Ref, and dead ones are skipped rather than removed.
 */
#include "engine/kit/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

void FollowCamera::AddCameraTarget(Transform& t, float influenceH, float influenceV) {
  for (auto& c : cameraTargets)
    if (c.target.Get() == &t) {
      c.influenceH = influenceH;
      c.influenceV = influenceV;
      return;
    }
  cameraTargets.push_back({Ref<Transform>(&t), influenceH, influenceV});
}

void FollowCamera::RemoveCameraTarget(const Transform& t) {
  std::erase_if(cameraTargets, [&t](const CameraTarget& c) { return c.target.Get() == &t; });
}

void FollowCamera::SetFollowTarget(Transform* t) {
  cameraTargets.clear();
  if (t) cameraTargets.push_back({Ref<Transform>(t), 1, 1});
}

Transform* FollowCamera::followTarget() const {
  for (auto& c : cameraTargets)
    if (c.target) return c.target.Get();
  return nullptr;
}

bool FollowCamera::HasTargets() const { return followTarget() != nullptr; }

Vec2 FollowCamera::TargetsCentre() const {
  Vec2 sum{}, weight{};
  for (auto& c : cameraTargets) {
    Transform* t = c.target.Get();
    if (!t) continue;
    Vec2 p = t->position();
    // Each axis has its own weights: x = 0 with influence 0.25 and x = 4 with 0.75 give 3.
    sum.x += p.x * c.influenceH;
    sum.y += p.y * c.influenceV;
    weight.x += c.influenceH;
    weight.y += c.influenceV;
  }
  Vec2 cam = transform().position();
  // An axis with no weight keeps the camera's own coordinate instead of dividing by zero.
  return {weight.x > 0 ? sum.x / weight.x : cam.x, weight.y > 0 ? sum.y / weight.y : cam.y};
}

Vec2 FollowCamera::ViewSize() const {
  if (const Camera* cam = GetComponent<Camera>()) {
    Vec2 px = cam->ScreenSize();
    float h = cam->orthographicSize * 2;
    // An orthographicSize of 5 gives a height of 10; with no screen height yet, the width falls
    // back to 5.625.
    return {px.y > 0 ? h * px.x / px.y : h * 9 / 16, h};
  }
  return {10.0f * 9 / 16, 10};
}

// With screenY 0.25 and a view 10 high, the camera goes 2.5 above the centre, so the target sits a
// quarter of the way up.
Vec2 FollowCamera::Desired() const {
  Vec2 view = ViewSize();
  Vec2 centre = TargetsCentre() + offset;
  // The camera position that puts the centre at the framing point.
  return {centre.x - (screenX - 0.5f) * view.x, centre.y - (screenY - 0.5f) * view.y};
}

// Targets stay in place, so the next LateUpdate starts pulling the camera back if they lie outside
// the dead zone.
void FollowCamera::ForceCameraPosition(Vec2 position, float rotation) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
}

void FollowCamera::CenterOnTargets() {
  if (!HasTargets()) return;
  Vec2 d = Desired(), cam = transform().position();
  transform().SetPosition({followHorizontal ? d.x : cam.x, followVertical ? d.y : cam.y});
}

void FollowCamera::LateUpdate() {
  if (!HasTargets()) return;
  Vec2 cam = transform().position();
  Vec2 d = Desired();
  float dt = time().deltaTime;
  auto axis = [dt](float camV, float want, float window, float damp) {
    float gap = want - camV;
    float half = window / 2;
    if (std::fabs(gap) <= half) return camV;  // inside the dead zone
    // Goes only far enough to bring the target to the window's edge: a gap of 3 with a window of 2
    // moves the goal by 2.
    float goal = camV + gap - std::copysign(half, gap);
    if (damp <= 0) return goal;
    // Exponential decay makes the result independent of the frame rate; after `damp` seconds about
    // 63% of the way is covered.
    return camV + (goal - camV) * (1 - std::exp(-dt / damp));
  };
  Vec2 next = cam;
  if (followHorizontal) next.x = axis(cam.x, d.x, cameraWindow.x, damping.x);
  if (followVertical) next.y = axis(cam.y, d.y, cameraWindow.y, damping.y);
  if (next != cam) transform().SetPosition(next);
}

}  // namespace engine

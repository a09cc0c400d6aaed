/*
 * Turns a finger's drag around the wheel into single steps for the receiver. A press that lands on
 * the valve stores the offset between finger and wheel; later frames of the drag rotate the wheel
 * by that offset and tell the receiver which way it went. Start has to find the wheel first, as
 * Update does nothing without it.
 */
#include "modes/balloon/Rolver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "modes/balloon/BalloonFeedback.h"
#include "modes/balloon/IRolverActivation.h"
#include "shell/GameManager.h"

namespace game::balloon {

namespace {
float DegreesOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

// Receivers inherit the interface beside Component, so each component is cast in turn and the
// first match wins.
IRolverActivation* ReceiverOf(const engine::Transform& t) {
  if (t.childCount() < 2) return nullptr;
  for (const auto& c : t.GetChild(1)->gameObject().components())
    if (auto* r = dynamic_cast<IRolverActivation*>(c.get())) return r;
  return nullptr;
}
}  // namespace

bool Rolver::CheckReferences(std::string& field, std::string& message) const {
  if (transform().childCount() >= 2 && ReceiverOf(transform())) return true;
  field = "children";
  message = "a valve needs its wheel as first child and a RolverMove or RolverRotate on the second";
  return false;
}

IRolverActivation* Rolver::rolverActivation() const { return ReceiverOf(transform()); }

void Rolver::Start() {
  ItemController::Start();
  valve = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

engine::Vec2 Rolver::PointerFromValve() const {
  auto* input = world().Get<engine::Input>();
  auto* camera = engine::Camera::Main(world());
  auto* v = valve.Get();
  // The zero vector is shorter than kDeadPixels, so a drag without a camera turns nothing.
  if (!input || !camera || !v) return {};
  return input->mousePosition() - camera->WorldToScreenPoint(v->position());
}

bool Rolver::PressedHere() const {
  auto* input = world().Get<engine::Input>();
  auto* physics = world().Get<engine::PhysicsWorld>();
  if (!input || !physics || !input->GetMouseButtonDown(0)) return false;
  auto* gm = GameManager::Instance();
  engine::LayerMask mask = gm ? gm->layerMaskDetechClick : 0;
  engine::Collider2D* hit = physics->OverlapPoint(input->pointerWorldPosition(), mask);
  // A collider on any child counts as well as the valve's own.
  return hit && (&hit->gameObject() == &gameObject() || hit->transform().IsChildOf(transform()));
}

void Rolver::Update() {
  auto* input = world().Get<engine::Input>();
  auto* v = valve.Get();
  if (!input || !v) return;
  if (PressedHere()) {
    // Keeps the grip: pressed at 90 degrees with the wheel at 30, the offset is 60, so a finger
    // moved to 100 turns the wheel to 40 instead of snapping it to the finger.
    baseAngle = DegreesOf(PointerFromValve()) - DegreesOf(v->right());
    isClick = true;
    PointerDownHandle();
    return;
  }
  if (input->GetMouseButton(0) && isClick) {
    engine::Vec2 d = PointerFromValve();
    if (d.Length() < kDeadPixels) return;
    if (playSound) {
      playSound = false;
      PlaySound("RotateBar");
    }
    float angle = DegreesOf(d) - baseAngle;
    // The turn since the last frame, taken the short way round: the angle jumps by 360 where
    // atan2 wraps, and a wheel turned steadily one way must not step its bar back there.
    isClockWise = engine::Mathf::DeltaAngle(lastAng, angle) <= 0;
    // A still finger gives a turn of 0, which counts as clockwise above; without this test,
    // holding the wheel would keep driving the receiver.
    bool changed = angle != lastAng;
    lastAng = angle;
    v->SetLocalRotation(angle);
    if (changed)
      if (auto* r = rolverActivation()) {
        if (isClockWise)
          r->ActivationClockWise();
        else
          r->ActivationAntiClockWise();
      }
  }
  if (input->GetMouseButtonUp(0)) {
    playSound = true;
    isClick = false;
  }
}

}  // namespace game::balloon

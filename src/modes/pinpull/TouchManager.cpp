#include "modes/pinpull/TouchManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/LayerNames.h"
#include "modes/pinpull/PinPullServices.h"
#include "modes/pinpull/StickBarrier.h"
#include "modes/pinpull/StickBarrierMoveTrackController.h"

namespace game::pinpull {

void TouchManager::Start() { mask_ = MaskOf(world(), layerMaskBarrier); }

void TouchManager::Update() {
  auto* game = GamePinPullManager::Instance();
  if (game && game->IsIntro) return;
  auto* input = world().Get<engine::Input>();
  if (!input) return;
  engine::Vec2 point = input->pointerWorldPosition();
  if (input->GetMouseButtonDown(0)) Press(point, input->IsPointerOverUI());
  if (input->GetMouseButtonUp(0)) Release(point);
  if (input->GetMouseButton(0) || input->GetMouseButtonDown(0)) Held(point);
}

void TouchManager::Press(engine::Vec2 worldPoint, bool overUI) {
  // A new press selects afresh from its own point.
  if (auto* b = barrier.Get()) b->BarrieNotTarget();
  barrier.Reset();
  barrierMoveTrack.Reset();
  if (overUI) return;
  mousePosStart = worldPoint;
  // The pick ray runs into the screen, so in the plane it is the collider under the point.
  auto* physics = engine::PhysicsWorld::Of(world());
  engine::Collider2D* hit = physics ? physics->OverlapPoint(worldPoint, mask_) : nullptr;
  if (!hit) return;
  engine::GameObject& go = hit->gameObject();
  if (go.CompareTag("StickBarrie")) {
    barrier = go.GetComponentInParent<StickBarrier>();
  } else if (go.CompareTag("StickBarrieMoveTrack")) {
    barrierMoveTrack = go.GetComponentInParent<StickBarrierMoveTrackController>();
  } else if (go.CompareTag("StickBarrieMoveTrackPhysic")) {
    // The physical body and its track pin are siblings, the track pin first.
    if (auto* parent = go.transform().parent(); parent && parent->childCount() > 0)
      barrierMoveTrack = parent->GetChild(0)
                             ->gameObject()
                             .GetComponentInChildren<StickBarrierMoveTrackController>();
  }
  if (barrier || barrierMoveTrack) Shot(world(), "DragBar", 1, 0);
  // The selected pin pulses under the finger until the release pulls it.
  if (auto* b = barrier.Get()) b->BarrieTarget();
}

void TouchManager::Release(engine::Vec2 worldPoint) {
  mousePosEnd = worldPoint;
  if (auto* b = barrier.Get()) {
    b->BarrieNotTarget();
    b->MoveActivated();
  }
  if (auto* t = barrierMoveTrack.Get()) t->MoveActivated();
  barrier.Reset();
  barrierMoveTrack.Reset();
}

void TouchManager::Held(engine::Vec2 worldPoint) {
  auto* physics = engine::PhysicsWorld::Of(world());
  engine::Collider2D* hit = physics ? physics->OverlapPoint(worldPoint) : nullptr;
  if (!hit) return;
  engine::GameObject& go = hit->gameObject();
  if (!go.CompareTag("Link")) return;
  if (auto* parent = go.transform().parent()) parent->gameObject().Destroy();
}

}  // namespace game::pinpull

/*
 * Hands the drawing of the SkeletonAnimation on the same object to the canvas: Awake sets its
 * drawnByCanvas flag, OnDestroy clears it, and Draw does nothing when there is no such component.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/GameObject.h"

namespace engine {

SkeletonAnimation* SkeletonGraphic::skeleton() const {
  return gameObject().GetComponent<SkeletonAnimation>();
}

void SkeletonGraphic::Awake() {
  if (SkeletonAnimation* s = skeleton()) s->drawnByCanvas = true;
}

void SkeletonGraphic::OnDestroy() {
  if (SkeletonAnimation* s = skeleton()) s->drawnByCanvas = false;
}

void SkeletonGraphic::Draw(UIDrawContext& ctx) {
  SkeletonAnimation* s = skeleton();
  if (!s) return;
  const Affine2D& m = ctx.node.toScreen;
  // A negative x scale mirrors the character about its own origin.
  float sx = s->flipX ? -pixelsPerUnit : pixelsPerUnit;
  BoneMatrix toScreen =
      BoneMatrix{m.a, m.b, m.c, m.d, m.tx, m.ty} * BoneMatrix::TRS({0, 0}, 0, {sx, pixelsPerUnit});
  s->DrawSkeleton(ctx.renderer, toScreen, ctx.key, DrawColor(ctx.alpha));
}

}  // namespace engine

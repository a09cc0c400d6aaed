#include "modes/pinpull/StickBarrier.h"

#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "engine/kit/PathMover.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/pinpull/PathMotion.h"
#include "modes/pinpull/PathMoverMotion.h"
#include "modes/pinpull/PinPullServices.h"

namespace game::pinpull {

PathMotion* FindPathMotion(engine::GameObject& go, std::unique_ptr<PathMoverMotion>& cache) {
  for (auto& c : go.components())
    if (auto* m = dynamic_cast<PathMotion*>(c.get()); m && !c->IsDestroying()) return m;
  auto* mover = go.GetComponent<engine::PathMover>();
  if (!mover) return nullptr;
  if (!cache || cache->mover() != mover) cache = std::make_unique<PathMoverMotion>(*mover);
  return cache.get();
}

StickBarrier::StickBarrier() = default;
StickBarrier::~StickBarrier() = default;

PathMotion* StickBarrier::mover() const {
  return FindPathMotion(pathMover ? *pathMover : gameObject(), motion_);
}

void StickBarrier::Start() {
  auto* main =
      mainSpriteRender ? mainSpriteRender->GetComponent<engine::SpriteRenderer>() : nullptr;
  auto* fake =
      fakeSpriterender ? fakeSpriterender->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (main && fake) {
    fake->size = main->size;
    main->SetEnabled(false);
  }
  if (fakeSpriterender) {
    fakeSpriterender->SetActive(true);
    fakeScale_ = fakeSpriterender->transform().localScale();
  }
}

void StickBarrier::MoveActivated() {
  if (isMove) return;
  isMove = true;
  BarrieNotTarget();
  float slide = kFadeSecondsWithoutPath;
  if (auto* m = mover()) {
    m->Move();
    if (m->TimeToNextPoint() > 0) slide = m->TimeToNextPoint();
  }
  FadeOut(slide);
  auto* level = LevelPinPullManager::Instance();
  if (level && canApartTotalStick) level->ApartTotalStickBarrie();
  // The tutorial hint goes with the first pull.
  if (level) level->CheckTutorial(false);
  Shot(world(), "StickMove", 1, 0);
}

void StickBarrier::FadeOut(float seconds) {
  // Its drawing fades as it slides and is hidden at the end of the slide, so a pulled pin
  // neither shows crossing the walls it slides into nor stays as a stub at the edge. Only the
  // drawing goes: the body stays where the slide leaves it.
  for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    engine::Ref<engine::SpriteRenderer> ref(sprite);
    engine::tween::Fade(*sprite, 0, seconds).SetEase(engine::Ease::InQuad).OnComplete([ref] {
      if (ref) ref->SetEnabled(false);
    });
  }
}

void StickBarrier::BarrieTarget() {
  if (isMove || !fakeSpriterender) return;
  auto& t = fakeSpriterender->transform();
  engine::tween::Kill(t);
  t.SetLocalScale(fakeScale_);
  engine::tween::Scale(t, fakeScale_ * fakeDoAnimScale, fakeDoAnimSeconds)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);
}

void StickBarrier::BarrieNotTarget() {
  if (!fakeSpriterender) return;
  auto& t = fakeSpriterender->transform();
  engine::tween::Kill(t);
  t.SetLocalScale(fakeScale_);
}

}  // namespace game::pinpull

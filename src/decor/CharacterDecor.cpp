/*
 * Moves a walker in a straight line each frame and tests the point it reaches for corners and
 * ends. Init must start the walk; Update then calls Enter once for each trigger newly stood in,
 * and Enter either turns the walker or hands over to Leave. The list of triggers already entered
 * and the walking flag are shared by these steps.
 */
#include "decor/CharacterDecor.h"

#include <algorithm>

#include "decor/DecorCityManager.h"
#include "decor/DecorLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/kit/PoolingManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "shell/EventVariables.h"
#include "skins/MixSkinManager.h"

namespace game::decor {

// Walkers are pooled, so triggers remembered from an earlier walk are cleared; otherwise they
// could pass as already entered.
void CharacterDecor::Init(Direct direction) {
  inside_.clear();
  walking_ = true;
  currentDirect = direction;
  Face(direction);
  outfit_ = std::to_string(world().random().Range(0, kOutfits));
  engine::SkeletonAnimation* view = skeletonAnimation.Get();
  if (!view) view = gameObject().GetComponent<engine::SkeletonAnimation>();
  if (view) {
    view->SetSkin(outfit_);
    view->SetToSetupPose();
    skins::MixSkinManager::SetAnimation(view, "walk", true);
  }
}

void CharacterDecor::Face(Direct d) {
  engine::SkeletonAnimation* view = skeletonAnimation.Get();
  if (!view) view = gameObject().GetComponent<engine::SkeletonAnimation>();
  // Up and down keep the last flip, since only a horizontal direction says which way to look.
  if (view && Horizontal(d)) view->flipX = d == Direct::left;
}

void CharacterDecor::Update() {
  if (!walking_) return;
  float step = kSpeed * world().time().deltaTime;
  engine::Vec2 p = transform().position();
  switch (currentDirect) {
    case Direct::left:
      p.x -= step;
      break;
    case Direct::right:
      p.x += step;
      break;
    case Direct::top:
      p.y += step;
      break;
    case Direct::down:
      p.y -= step;
      break;
  }
  transform().SetPosition(p);

  auto* physics = world().Get<engine::PhysicsWorld>();
  if (!physics) return;
  std::vector<engine::Collider2D*> now = physics->OverlapPointAll(p, engine::kAllLayers);
  // Forget the triggers left behind, then enter the new ones.
  std::erase_if(inside_, [&](const engine::Ref<engine::Collider2D>& c) {
    // A reference whose collider is gone is dropped too.
    return !c || std::find(now.begin(), now.end(), c.Get()) == now.end();
  });
  for (engine::Collider2D* c : now) {
    if (!c->isTrigger) continue;
    bool known =
        std::any_of(inside_.begin(), inside_.end(),
                    [&](const engine::Ref<engine::Collider2D>& r) { return r.Get() == c; });
    if (known) continue;
    // Recorded before Enter, so a corner picks a direction once per visit and not on each frame
    // spent inside it.
    inside_.emplace_back(c);
    Enter(c->gameObject());
    // Leave has already recycled or destroyed this walker, so the remaining triggers must not act
    // on it.
    if (!walking_) return;
  }
}

void CharacterDecor::Enter(engine::GameObject& trigger) {
  if (trigger.CompareTag(kEndTag)) return Leave(trigger);
  auto* corner = trigger.GetComponent<PoinDirection>();
  if (!corner || corner->direct.empty()) return;
  Direct pick = corner->direct[static_cast<size_t>(
      world().random().Range(0, static_cast<int>(corner->direct.size())))];
  // This covers the opposite direction as well: a walker going left that picks right carries on
  // left.
  if (Horizontal(pick) == Horizontal(currentDirect)) return;  // along its own axis: straight on
  currentDirect = pick;
  Face(pick);
  // Onto the corner's line, so the walker stays on the street it turned into.
  engine::Vec2 p = transform().position(), c = trigger.transform().position();
  // A walker at (3.1, 5) that turns up at a corner at (3, 5.2) moves to (3, 5).
  transform().SetPosition(Horizontal(pick) ? engine::Vec2{p.x, c.y} : engine::Vec2{c.x, p.y});
}

// The event lowers the city's count of walkers, which makes room for another. An object the pool
// does not take back is destroyed.
void CharacterDecor::Leave(engine::GameObject& end) {
  walking_ = false;
  if (auto* bus = world().Get<engine::EventBus>()) bus->Emit(EventVariables::CharacterHide);
  if (auto* city = DecorCityManager::Instance()) {
    engine::Vec2 at = anchorFX ? anchorFX->position() : transform().position();
    city->SpawnEffect(city->hideEffect, at, 1);
  }
  if (end.name() != kSilentEnd) PlayShot("MapCharacterHide");
  auto& pools = engine::PoolingManager::Of(world());
  if (!pools.pool().Recycle(gameObject())) gameObject().Destroy();
}

}  // namespace game::decor

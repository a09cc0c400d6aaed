/*
 * Turns liquid particles to stone on contact and gives them their sounds. Trigger contacts lead to
 * ChangeStone, which swaps the physics at once and leaves the steam to a delayed call. `isStone`
 * only ever goes from false to true in play, so a particle turns once.
 */
#include "modes/escape/LiquidUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kit/ContentMgr.h"
#include "engine/physics/Collision2D.h"
#include "modes/escape/LevelEffects.h"

namespace game::escape {

void LiquidUnit::Awake() {
  myBody = gameObject().GetComponent<engine::Rigidbody2D>();
  myCollider = gameObject().GetComponent<engine::CircleCollider2D>();
  if (transform().childCount() > 0) stoneObj = &transform().GetChild(0)->gameObject();
  if (isStone) {  // authored as stone: solid and harmless from the start
    // ChangeStone returns at once for a particle already marked as stone, so the flag is lowered
    // first to let the whole change run.
    isStone = false;
    ChangeStone();
  }
}

void LiquidUnit::OnTriggerStay2D(engine::Collider2D& other) {
  if (isStone) return;
  LiquidUnit* unit = OnBody<LiquidUnit>(other);
  if (!unit || unit == this) return;
  bool otherKind = unit->IsLava() != IsLava();
  if (otherKind || unit->isStone) ChangeStone();
}

void LiquidUnit::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // The other side rises toward it at 2 units/s or more: it was falling that fast.
  if (collision.relativeVelocity.y < kHitSpeed) return;
  PlayShot(world(), isStone ? "StoneHit" : (IsLava() ? "LarvaHit" : "WaterHit"));
}

void LiquidUnit::ChangeStone() {
  if (isStone) return;
  isStone = true;
  if (IsLava()) gameObject().SetLayer(world().layers().NameToLayer("Default"));
  if (auto* stone = stoneObj.Get()) stone->SetActive(true);
  if (auto* c = myCollider.Get()) {
    c->SetMaterial(stonePhysicMaterial);
    // As a solid collider the stone now blocks bodies instead of letting them overlap it.
    c->SetTrigger(false);
  }
  if (auto* rb = myBody.Get()) {
    rb->SetSharedMaterial(stonePhysicMaterial);
    rb->SetGravityScale(kStoneGravityScale);
  }
  Invoke("Steam", kSteamDelay, [this] { Steam(); });
}

void LiquidUnit::Steam() {
  if (auto* content = world().Get<engine::ContentMgr>())
    if (engine::GameObject* boil = content->GetItem("WaterBoiling", transform().position()))
      content->Despaw(*boil, kSteamSeconds);
  // The second child is the liquid look; particles authored without one are left as they are.
  if (transform().childCount() > 1) transform().GetChild(1)->gameObject().SetActive(false);
  PlayShot(world(), "WaterBoiling");
}

}  // namespace game::escape

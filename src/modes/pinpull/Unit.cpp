#include "modes/pinpull/Unit.h"

#include "engine/core/World.h"
#include "engine/kit/ContentMgr.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/pinpull/PinPullServices.h"

namespace game::pinpull {

void Unit::ChangeStone() {
  if (isStone_) return;
  isStone_ = true;
  gameObject().SetLayer(world().layers().NameToLayer("Default"));
  if (myCollider) {
    myCollider->SetMaterial(stonePhysicMaterial);
    // Solid from now on: it rests on what it touches and others rest on it.
    myCollider->SetTrigger(false);
  }
  if (colliderCheck) colliderCheck->SetMaterial(stonePhysicMaterial);
  if (myBody) {
    myBody->SetSharedMaterial(stonePhysicMaterial);
    myBody->SetGravityScale(kStoneGravityScale);
  }
  Invoke("SetStatusForChangeStone", kStoneLookDelay, [this] { SetStatusForChangeStone(); });
}

void Unit::SetStatusForChangeStone() {
  if (colliderCheck) colliderCheck->gameObject().SetTag("Stone");
  if (auto* content = world().Get<engine::ContentMgr>())
    if (engine::GameObject* boil = content->GetItem("WaterBoiling", transform().position()))
      content->Despaw(*boil, kBoilingSeconds);
  Shot(world(), "WaterBoiling", 1, 0);
}

void Unit::ShowStoneLook(engine::GameObject* liquidLook, engine::GameObject* stoneLook) {
  if (liquidLook) liquidLook->SetActive(false);
  if (stoneLook) stoneLook->SetActive(true);
}

void Unit::ImpactSound(const engine::Collision2D& collision, const char* liquidSound) {
  // The other side rises toward it at 2 units/s or more: it was falling that fast.
  if (collision.relativeVelocity.y < 2) return;
  Shot(world(), isStone_ ? "StoneHit" : liquidSound, 1, 0);
}

}  // namespace game::pinpull

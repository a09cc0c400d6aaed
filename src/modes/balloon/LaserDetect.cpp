/*
 * Links a BeamLaser's hits to the balloon's death. Start connects the handler before turning the
 * beam on, so a hit made while switching on is not missed.
 */
#include "modes/balloon/LaserDetect.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "modes/balloon/Balloon.h"

namespace game::balloon {

bool LaserDetect::CheckReferences(std::string& field, std::string& message) const {
  if (allLasersInScene) return true;
  field = "allLasersInScene";
  message = "a laser emitter needs its BeamLaser";
  return false;
}

void LaserDetect::Start() {
  auto* laser = allLasersInScene.Get();
  if (!laser) return;
  laser->onHit.Connect(
      [](engine::Collider2D& hit, engine::Vec2) {
        engine::GameObject& go = hit.gameObject();
        // Both the tag and the component are needed: a Player object without a Balloon is left
        // alone.
        if (!go.CompareTag("Player")) return;
        if (auto* balloon = go.GetComponent<Balloon>()) balloon->Death();
      },
      LifetimeToken());
  laser->TurnOn();
}

}  // namespace game::balloon

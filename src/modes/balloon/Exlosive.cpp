/*
 * Bursts at the first balloon that hits it, tells that balloon, and removes itself after a short
 * delay.
 */
#include "modes/balloon/Exlosive.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "modes/balloon/Balloon.h"
#include "modes/balloon/LevelMessage.h"
#include "modes/balloon/SimpleBalloon.h"

namespace game::balloon {

void Exlosive::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject& other = collision.gameObject();
  // The object stays for 0.3 seconds after bursting; the flag keeps later hits from setting it off
  // again.
  if (isExplode || !(other.GetComponent<Balloon>() || other.GetComponent<SimpleBalloon>())) return;
  isExplode = true;
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("explode");
  Invoke("Gone", kGoneAfter, [this] { gameObject().Destroy(); });
  Send(other, LevelMessage::Explode);
}

}  // namespace game::balloon

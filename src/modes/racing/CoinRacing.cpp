#include "modes/racing/CoinRacing.h"

#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/racing/GameRacingManager.h"
#include "modes/racing/RacingTags.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/Vibration.h"

namespace game::racing {

void CoinRacing::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(tags::kPlayer)) return;
  if (auto* gm = GameManager::Instance()) gm->coinCollect += GameRacingManager::kCoinValue;
  if (other.layer() == world().layers().NameToLayer(kProbeLayer)) {
    // Counted by a probe: the coin stays on the road but can be counted no more.
    for (auto* c : gameObject().GetComponents<engine::Collider2D>()) c->SetEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
    return;
  }
  if (!vfx_CoinGet.empty())
    if (engine::GameObject* fx = engine::ObjectPoolExtensions::Spawn(world(), vfx_CoinGet.path,
                                                                     transform().position())) {
      fx->transform().SetLocalScale({kEffectScale, kEffectScale});
      // Back to its pool once played; the coin itself is gone by then.
      engine::Ref<engine::GameObject> played = fx;
      engine::tween::Delay(world(), kEffectSeconds).OnComplete([played] {
        if (engine::GameObject* go = played.Get()) engine::ObjectPoolExtensions::Recycle(*go);
      });
    }
  Vibration::Vibrate(world(), kHaptic);
  if (auto* audio = AudioManager::Instance()) audio->Shot("CollectCoin", 1, 0);
  gameObject().Destroy();
}

}  // namespace game::racing

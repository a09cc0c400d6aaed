#pragma once
// A coin on the road: the player's car picks it up for the level's coin tally. A "Player"
// probe on the trigger layer (a sensor that reaches ahead of the car) counts it without the
// pickup show: the coin's collider goes off and it stays on the road.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::racing {

class CoinRacing : public engine::Component {
 public:
  static constexpr float kEffectScale = 0.5f;
  static constexpr float kEffectSeconds = 1.5f;  // the pickup effect plays out, then is reused
  static constexpr int kHaptic = 5;
  static constexpr const char* kProbeLayer = "Trigger";  // layer 16

  engine::TemplateRef vfx_CoinGet;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("vfx_CoinGet", &CoinRacing::vfx_CoinGet);
  }
};

}  // namespace game::racing

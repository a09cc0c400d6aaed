#pragma once
// A level's key: the hero picking it up meets a Coin goal; lava reaching it first loses the
// level.

#include "engine/core/Component.h"

namespace game::pinpull {

class KeyInGamePinPull : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B&) {}

 private:
  bool taken_ = false;
};

// Lava reached a treasure (coin, key, closed chest): while the level runs, the hero dies and
// it is lost; in any case the treasure boils away.
void LoseTreasureToLava(engine::Component& treasure);

}  // namespace game::pinpull

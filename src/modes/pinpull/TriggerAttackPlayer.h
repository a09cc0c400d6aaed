#pragma once
// An attack zone: a trigger child of an attacker, shown only while the attack lands. It kills
// the unarmed hero and any enemy it touches. The armed hero's slash is such a zone too.

#include "engine/core/Component.h"
#include "modes/pinpull/PinPullTypes.h"

namespace game::pinpull {

class TriggerAttackPlayer : public engine::Component {
 public:
  EnemyTypes type = EnemyTypes::None;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    // "type" names the component in templates, so the field reads as "enemyType".
    b.Field("enemyType", &TriggerAttackPlayer::type);
  }
};

}  // namespace game::pinpull

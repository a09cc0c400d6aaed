#pragma once
// A pickup that arms the hero (a weapon) or protects him from gas (a mask).

#include "engine/core/Component.h"
#include "modes/pinpull/PinPullTypes.h"

namespace game::pinpull {

class ItemPinPullController : public engine::Component {
 public:
  ItemPinPullType type = ItemPinPullType::Weapon;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    // "type" names the component in templates, so the field reads as "itemType".
    b.Field("itemType", &ItemPinPullController::type);
  }
};

}  // namespace game::pinpull

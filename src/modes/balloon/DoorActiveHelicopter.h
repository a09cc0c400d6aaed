#pragma once
// A trigger low in the last room: the character passing it calls the helicopter in.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "modes/balloon/Helicopter.h"

namespace engine {
class Collider2D;
}

namespace game::balloon {

class DoorActiveHelicopter : public engine::Component {
 public:
  bool isActivation = false;
  engine::Ref<Helicopter> helicopter;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("helicopter", &DoorActiveHelicopter::helicopter);
  }
};

}  // namespace game::balloon

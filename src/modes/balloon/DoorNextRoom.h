#pragma once
// The door at the top of a room: the character passing it moves the camera up to the next
// room. Only the door of the room the camera shows counts, and only once.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {
class Collider2D;
}

namespace game::balloon {

class DoorNextRoom : public engine::Component {
 public:
  bool isActivation = false;
  int ID = 0;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("ID", &DoorNextRoom::ID);
  }
};

}  // namespace game::balloon

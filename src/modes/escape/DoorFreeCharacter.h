#pragma once
// A cell door: it swings away (is removed) when a free prisoner reaches it, so the captive
// behind it can be rescued.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"

namespace game::escape {

class DoorFreeCharacter : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    if (other.gameObject().CompareTag("Player")) gameObject().SetActive(false);
  }

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::escape

#pragma once
// A piece of wall or floor a bomb blast removes.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class GroundBreak : public engine::Component {
 public:
  void Break() {
    gameObject().SetActive(false);
    gameObject().Destroy();
  }

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::escape

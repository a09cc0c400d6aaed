#pragma once
// A breakable crate: prisoners break it by standing on it, touching it or probing it. Stand-in
// until the level objects are built: it breaks once and is removed (no effect or sound yet).

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class BoxBreak : public engine::Component {
 public:
  bool isBroke = false;

  void Break() {
    if (isBroke) return;
    isBroke = true;
    gameObject().SetActive(false);
    gameObject().Destroy();
  }

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::escape

#pragma once
// An escape floor switch. Stand-in until the level objects are built: it counts the physics
// steps a prisoner stands on it and drives nothing yet.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class Switch : public engine::Component {
 public:
  int activations = 0;

  void Activation() { ++activations; }

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::escape

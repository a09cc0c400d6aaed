#pragma once
// A teleport entrance. Stand-in until the level objects are built: it notes each prisoner that
// enters and moves nobody yet.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class PrisonMovement;

class Teleport : public engine::Component {
 public:
  int activations = 0;

  void Activation(PrisonMovement&) { ++activations; }

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::escape

#pragma once
// An obstacle probe: a circle swept a short way ahead that reports a wall, step or box in the
// way (breaking a box it meets). A child of the prisoner, turned with it.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "modes/escape/eDirection.h"

namespace game::escape {

class CircleCastChecker : public engine::Component {
 public:
  eDirection direction = eDirection::Right;
  bool debug = false;

  bool IsObstacled();
  void Flip(bool left);

  template <class B>
  static void Reflect(B& b) {
    b.Field("eDirection", &CircleCastChecker::direction);
    b.Field("debug", &CircleCastChecker::debug);
  }
};

}  // namespace game::escape

#pragma once
// A ladder: a prisoner touching it climbs straight up (or down) to finishPositionY.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class Ladder : public engine::Component {
 public:
  float finishPositionY = 0;  // world y where a climb ends

  template <class B>
  static void Reflect(B& b) {
    b.Field("finishPositionY", &Ladder::finishPositionY);
  }
};

}  // namespace game::escape

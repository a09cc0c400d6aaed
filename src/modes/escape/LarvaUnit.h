#pragma once
// One particle of poured lava: it kills a prisoner it touches unless it has turned to stone.
// Stand-in until the level objects are built: the stone state is authored or set by code.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class LarvaUnit : public engine::Component {
 public:
  bool isStone = false;

  void ChangeStone() { isStone = true; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("isStone", &LarvaUnit::isStone);
  }
};

}  // namespace game::escape

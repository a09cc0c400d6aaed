#pragma once
// A street corner passers-by may turn at: the directions they can take from here. A walker
// entering it picks one at random; a pick along its own axis keeps it going straight.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "shell/Direct.h"

namespace game::decor {

using game::Direct;  // the way it faces, as authored

inline bool Horizontal(Direct d) { return d == Direct::left || d == Direct::right; }

class PoinDirection : public engine::Component {
 public:
  std::vector<Direct> direct;

  template <class B>
  static void Reflect(B& b) {
    b.Field("direct", &PoinDirection::direct);
  }
};

}  // namespace game::decor

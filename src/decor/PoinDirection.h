#pragma once
// A street corner passers-by may turn at: the directions they can take from here. A walker
// entering it picks one at random; a pick along its own axis keeps it going straight.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::decor {

enum class Direct { left = 0, right = 1, top = 2, down = 3 };

inline const engine::EnumNames<Direct>& NamesOf(Direct) {
  static const engine::EnumNames<Direct> n{{"left", Direct::left},
                                           {"right", Direct::right},
                                           {"top", Direct::top},
                                           {"down", Direct::down}};
  return n;
}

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

#pragma once
// A breakable crate: prisoners break it by standing on it, touching it or probing it, and bomb
// blasts break it. It breaks once: a burst of splinters, a crack, and it is gone.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class BoxBreak : public engine::Component {
 public:
  engine::TemplateRef breakVFX;
  bool isBroke = false;

  void Break();

  template <class B>
  static void Reflect(B& b) {
    b.Field("breakVFX", &BoxBreak::breakVFX);
  }
};

}  // namespace game::escape

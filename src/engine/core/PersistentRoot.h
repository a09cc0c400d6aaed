#pragma once
// Marks a root object that survives scene loads. When the start-up scene is loaded again and a
// second root of the same name appears, the newer one destroys itself at creation.

#include "engine/core/Component.h"

namespace engine {

class PersistentRoot : public Component {
 public:
  void Awake() override;
  template <class B>
  static void Reflect(B&) {}
};

}  // namespace engine

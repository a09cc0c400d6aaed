#pragma once
// A gas mask lying in the way: the first prisoner to touch it puts it on and can then walk
// through gas. It is taken once.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class GasMask : public engine::Component {
 public:
  bool isActivation = false;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B&) {}

 private:
  void Take(engine::Collider2D& other);
};

}  // namespace game::escape

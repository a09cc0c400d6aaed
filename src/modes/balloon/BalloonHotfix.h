#pragma once
// A lesser balloon that rises steadily between kMinRise and kMaxRise and bursts on a bullet,
// a spike or a bomb.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
struct Collision2D;
}

namespace game::balloon {

class BalloonHotfix : public engine::Component {
 public:
  static constexpr float kMinRise = 1.0f;
  static constexpr float kMaxRise = 2.0f;

  engine::Ref<engine::Rigidbody2D> rb2D;

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("rb2D", &BalloonHotfix::rb2D);
  }
};

}  // namespace game::balloon

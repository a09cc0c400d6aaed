#pragma once
// Dynamite: it detonates when the hero or an enemy touches it, or when it lands after falling
// fast, and kills everything with a matching tag within its radius. A delayed one
// (`canDelay`) kills at once but shows its explosion at the victim's bomb moment (the
// BoomDelay event), and every dynamite of the level explodes with it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {
class Rigidbody2D;
}

namespace game::pinpull {

class DynamitePinPullController : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> myBody;
  std::vector<std::string> detonateLayerMask;  // layer names the blast reaches
  float radius = 1;
  bool isFalling = false;
  bool canDelay = false;

  // Falling at least this fast, it goes off where it lands.
  static constexpr float kFallingSpeed = 5.0f;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void Detonate();
  void Explode();

  template <class B>
  static void Reflect(B& b) {
    b.Field("myBody", &DynamitePinPullController::myBody);
    b.Field("detonateLayerMask", &DynamitePinPullController::detonateLayerMask);
    b.Field("radius", &DynamitePinPullController::radius);
    b.Field("canDelay", &DynamitePinPullController::canDelay);
    b.Check([](const DynamitePinPullController& d) -> std::optional<engine::FieldProblem> {
      if (d.radius <= 0) return engine::FieldProblem{"radius", "the blast needs a radius above 0"};
      return std::nullopt;
    });
  }

 private:
  engine::LayerMask mask_ = 0;
};

}  // namespace game::pinpull

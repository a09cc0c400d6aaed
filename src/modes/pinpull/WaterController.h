#pragma once
// A water particle: harmless until electrified; it turns to stone where it meets lava or
// stone, and an electrified one electrifies the water it touches and kills with electricity.

#include <string>

#include "modes/pinpull/Unit.h"

namespace game::pinpull {

class WaterController : public Unit {
 public:
  engine::Ref<engine::GameObject> waterChildObject;  // the water look
  engine::Ref<engine::GameObject> stoneObject;       // the stone look
  std::string electric = "Liquids/Electric";         // the electric effect's template
  bool isElectric = false;

  // The electric effect starts this small on the particle.
  static constexpr float kElectricScale = 0.1f;
  // An enemy's electric blast shows this far above him.
  static constexpr float kBlastRaise = 0.5f;

  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Electrify();

  template <class B>
  static void Reflect(B& b) {
    Unit::Reflect(b);
    b.Field("waterChildObject", &WaterController::waterChildObject);
    b.Field("stoneObject", &WaterController::stoneObject);
    b.Field("electric", &WaterController::electric);
  }

 protected:
  void SetStatusForChangeStone() override;
};

}  // namespace game::pinpull

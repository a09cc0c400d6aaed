#pragma once
// A shooter's bullet (tagged "bullet": that tag is what pops balloons). It flies at
// (xValue, yValue), level if `isShootX`, passes enemies and other bullets, and bursts into its
// `explosion` on anything else, a shield box included.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::balloon {

class Bullet : public engine::Component {
 public:
  float xValue = 0;
  float yValue = 0;
  engine::Ref<engine::Rigidbody2D> rig;
  bool isShootX = true;
  engine::TemplateRef explosion;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // Sets it flying with its current values (the shooter calls it after aiming).
  void Launch();

  template <class B>
  static void Reflect(B& b) {
    b.Field("xValue", &Bullet::xValue);
    b.Field("yValue", &Bullet::yValue);
    b.Field("isShootX", &Bullet::isShootX);
    b.Field("explosion", &Bullet::explosion);
  }
};

}  // namespace game::balloon

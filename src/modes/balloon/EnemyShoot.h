#pragma once
// A shooter (a rider with a gun). Once the level plays and the camera shows its room it fires
// a bullet every `shootDelay` (+ the aim), for as long as that room stays on screen; when the
// camera moves on it never shoots again. The map's edge ("MapRestrict") takes it out.

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "modes/balloon/BalloonTypes.h"
#include "modes/balloon/EnemyBase.h"

namespace game::balloon {

class EnemyShoot : public EnemyBase {
 public:
  static constexpr float kAimSeconds = 0.1f;
  static constexpr float kMuzzleOffset = 0.4f;
  static constexpr float kBulletSpeed = 30;

  int ID = 0;
  engine::Ref<engine::Transform> shootPoint;
  float shootDelay = 1;
  engine::TemplateRef missille;
  engine::Ref<engine::SkeletonAnimation> graphic;
  engine::Vec2 offset{};
  EnemyShootType enemyShootType = EnemyShootType::Left;
  bool canShoot = false;  // true once the shooting has begun (it begins only once)

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  int shots() const { return shots_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("ID", &EnemyShoot::ID);
    b.Field("shootPoint", &EnemyShoot::shootPoint);
    b.Field("shootDelay", &EnemyShoot::shootDelay);
    b.Field("missille", &EnemyShoot::missille);
    b.Field("graphic", &EnemyShoot::graphic);
    b.Field("offset", &EnemyShoot::offset);
    b.Field("enemyShootType", &EnemyShoot::enemyShootType);
  }

 private:
  bool InItsRoom() const;
  engine::Routine ShootLoop();
  void Shoot();
  int shots_ = 0;
};

}  // namespace game::balloon

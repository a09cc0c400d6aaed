#pragma once
// The base of the balloon levels' enemies: what a bomb, an arrow or the map's edge calls to
// take one out of the level.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game::balloon {

class EnemyBase : public engine::Component {
 public:
  // Takes the enemy out of play (deactivated, not destroyed: pooled riders come back).
  virtual void DestroyEnemy() { gameObject().SetActive(false); }

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::balloon

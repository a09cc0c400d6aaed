#pragma once
// The getaway car at the exit. A prisoner touching it leaves play and boards; when it was the
// last one in play the level is won. (The car's own boarding and drive-off animation come with
// the level objects.)

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::escape {

class PrisonMovement;

class GoalFlag : public engine::Component {
 public:
  void InteractCharacter(PrisonMovement& player);

  template <class B>
  static void Reflect(B&) {}
};

}  // namespace game::escape

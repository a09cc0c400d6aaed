#pragma once
// A level object that acts on a prisoner entering it and then reports a travel direction to
// the manager (direction triggers).

#include "modes/escape/eDirection.h"

namespace game::escape {

class PrisonMovement;

class ITriggerEnter {
 public:
  virtual ~ITriggerEnter() = default;
  virtual void EnterWithPlayer(PrisonMovement& player) = 0;
  // The direction the prisoner reports to the manager afterwards.
  virtual eDirection TriggerDirection() const = 0;
};

}  // namespace game::escape

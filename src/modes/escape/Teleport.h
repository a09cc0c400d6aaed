#pragma once
// A teleport entrance. A prisoner stepping in is paused, walks into the entrance graphic (its
// first child) and vanishes; 0.2 s later it appears half the exit's width past `outTf`, walks
// out over 0.3 s and runs on at 0.4 s.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace game::escape {

class PrisonMovement;

class Teleport : public engine::Component {
 public:
  static constexpr float kInSeconds = 0.2f;
  static constexpr float kOutSeconds = 0.3f;
  static constexpr float kResumeSeconds = 0.2f;

  engine::Ref<engine::Transform> outTf;

  bool CheckReferences(std::string& field, std::string& message) const override;
  void Activation(PrisonMovement& player);
  int activations() const { return activations_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("outTf", &Teleport::outTf);
  }

 private:
  engine::Routine Carry(engine::Ref<PrisonMovement> player);
  std::vector<engine::Ref<PrisonMovement>> passing_;  // prisoners inside the routine
  int activations_ = 0;
};

}  // namespace game::escape

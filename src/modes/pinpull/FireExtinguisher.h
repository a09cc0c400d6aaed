#pragma once
// A fire extinguisher: it looks along a line for a fire and, once it spots one, sprays it out
// and then goes away.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace game::pinpull {

class FireExtinguisher : public engine::Component {
 public:
  std::vector<std::string> raycastLayer;  // layer names the spray line can hit
  float findDistance = 20;
  bool isRaycast = true;  // still searching
  engine::Ref<engine::GameObject> smoke;

  // The line starts this far from its centre, toward its up axis (the nozzle).
  static constexpr float kNozzleOffset = 0.12f;
  static constexpr float kSpraySeconds = 2.0f;
  static constexpr float kLeaveSeconds = 1.0f;

  void Start() override;
  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("raycastLayer", &FireExtinguisher::raycastLayer);
    b.Field("findDistance", &FireExtinguisher::findDistance);
    b.Field("smoke", &FireExtinguisher::smoke);
    b.Check([](const FireExtinguisher& f) -> std::optional<engine::FieldProblem> {
      if (f.findDistance <= 0)
        return engine::FieldProblem{"findDistance", "the spray line needs a length above 0"};
      return std::nullopt;
    });
  }

 private:
  engine::Routine Spray(engine::Ref<engine::GameObject> fire);
  engine::LayerMask mask_ = 0;
};

}  // namespace game::pinpull

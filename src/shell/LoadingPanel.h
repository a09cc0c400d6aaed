#pragma once
// A busy overlay that never stays up for good: whenever it is shown it hides itself 20 s later.

#include "engine/core/Component.h"

namespace game {

class LoadingPanel : public engine::Component {
 public:
  float hideAfterSeconds = 20.0f;
  void OnEnable() override;
  template <class B>
  static void Reflect(B& b) {
    b.Field("hideAfterSeconds", &LoadingPanel::hideAfterSeconds);
  }
};

}  // namespace game

#pragma once
// The pull-the-pin screen's hint ("Tap a pin to pull it"): shown only while a tap can pull a
// pin and the level's tutorial is on, so it never asks for a tap the game would ignore.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game::pinpull {

class PinPullHint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hint;

  void Update() override;
  // Whether the hint belongs on screen now.
  bool Wanted() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("hint", &PinPullHint::hint);
  }
};

}  // namespace game::pinpull

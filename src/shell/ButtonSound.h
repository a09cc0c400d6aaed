#pragma once
// The click sound of a button, and the settings toggles that show the saved sound switches:
// the music switch (isMusic), the sound switch, or both at once (isAll). Vibration toggles
// (isVibrate) are left to their screen.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace game {

class ButtonSound : public engine::Component {
 public:
  bool isMusic = false;
  bool isAll = false;
  bool isVibrate = false;

  template <class B>
  static void Reflect(B& b) {
    b.Field("isMusic", &ButtonSound::isMusic);
    b.Field("isAll", &ButtonSound::isAll);
    b.Field("isVibrate", &ButtonSound::isVibrate);
  }

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Ref<engine::Toggle> toggle_;
};

}  // namespace game

#pragma once
// The goal of a balloon level: called in by the door below it, it hovers with its rotor
// humming; the character reaching it wins the level, is lifted aboard and flown away under
// a win banner.

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {
class Collider2D;
}

namespace game::balloon {

class Helicopter : public engine::Component {
 public:
  static constexpr float kBoardPause = 2.0f;
  static constexpr float kTakeOffPause = 1.0f;
  static constexpr float kFlyDistance = 20.0f;
  static constexpr float kFlySeconds = 1.0f;

  engine::Ref<engine::SkeletonAnimation> graphic;
  engine::Ref<engine::SkeletonAnimation> textWin;
  engine::Ref<engine::AudioSource> audioSource;
  bool isActivation = false;

  void Awake() override;
  // Called in by its door: the rotor hum starts.
  void Active();
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("graphic", &Helicopter::graphic);
    b.Field("textWin", &Helicopter::textWin);
    b.Field("audioSource", &Helicopter::audioSource);
  }

 private:
  engine::Routine FlyAway(engine::Ref<engine::GameObject> rig);
};

}  // namespace game::balloon

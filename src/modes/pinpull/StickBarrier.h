#pragma once
// A pin: a bar that closes a chamber or holds something up. Pulling it slides it out along
// its path, once, fading from sight as it goes; whatever rested on it falls or flows.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game::pinpull {

class PathMotion;
class PathMoverMotion;

class StickBarrier : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pathMover;         // object with the mover; own when unset
  engine::Ref<engine::GameObject> mainSpriteRender;  // authored sprite, hidden at start
  engine::Ref<engine::GameObject> fakeSpriterender;  // the sprite actually drawn
  // Highlight: the drawn bar pulses between its size and this factor while targeted.
  float fakeDoAnimScale = 1.08f;
  float fakeDoAnimSeconds = 0.35f;
  bool canApartTotalStick = true;
  bool isMove = false;

  StickBarrier();
  ~StickBarrier() override;
  void Start() override;

  void MoveActivated();
  void BarrieTarget();
  void BarrieNotTarget();
  PathMotion* mover() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("pathMover", &StickBarrier::pathMover);
    b.Field("mainSpriteRender", &StickBarrier::mainSpriteRender);
    b.Field("fakeSpriterender", &StickBarrier::fakeSpriterender);
    b.Field("fakeDoAnimScale", &StickBarrier::fakeDoAnimScale);
    b.Field("fakeDoAnimSeconds", &StickBarrier::fakeDoAnimSeconds);
    b.Field("canApartTotalStick", &StickBarrier::canApartTotalStick);
  }

 private:
  // How long a pin without a path takes to fade once pulled.
  static constexpr float kFadeSecondsWithoutPath = 0.4f;
  void FadeOut(float seconds);

  engine::Vec2 fakeScale_{1, 1};
  mutable std::unique_ptr<PathMoverMotion> motion_;
};

// The path motion on `go`: a PathMotion component, or the engine's path mover through an
// adapter kept in `cache`; nullptr when there is none.
PathMotion* FindPathMotion(engine::GameObject& go, std::unique_ptr<PathMoverMotion>& cache);

}  // namespace game::pinpull

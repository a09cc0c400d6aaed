#pragma once
// Turns touches into pin pulls: a press on a pin selects it and the release, wherever it
// happens, pulls it; a held finger cuts the rope links it passes over. One per game-play
// scene; touches are ignored while the game manager says the intro is running.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"

namespace game::pinpull {

class StickBarrier;
class StickBarrierMoveTrackController;

class TouchManager : public engine::Component {
 public:
  std::vector<std::string> layerMaskBarrier;  // layer names on which pins can be touched
  engine::Vec2 mousePosStart{};
  engine::Vec2 mousePosEnd{};
  engine::Ref<StickBarrier> barrier;
  engine::Ref<StickBarrierMoveTrackController> barrierMoveTrack;

  void Start() override;
  void Update() override;

  // The three steps of a frame, public so tests and tools can drive them with world points.
  void Press(engine::Vec2 worldPoint, bool overUI);
  void Release(engine::Vec2 worldPoint);
  void Held(engine::Vec2 worldPoint);

  template <class B>
  static void Reflect(B& b) {
    b.Field("layerMaskBarrier", &TouchManager::layerMaskBarrier);
  }

 private:
  engine::LayerMask mask_ = 0;
};

}  // namespace game::pinpull

#pragma once
// A ventilator: always blowing along its facing with eight rays, humming while its room is on
// screen. A hit damages it (it keeps blowing, with broken looks); a fire arrow destroys it.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "modes/balloon/BalloonTypes.h"
#include "modes/balloon/ForceRay.h"

namespace engine {
class GameObject;
}

namespace game::balloon {

class Vanilator : public engine::Component {
 public:
  static constexpr int kRayCount = 8;
  static constexpr float kRaySpread = 25;

  engine::Ref<engine::Transform> fan;
  engine::Ref<engine::GameObject> graphic;
  engine::Ref<engine::GameObject> fanBreak;
  engine::Ref<engine::GameObject> graphicBreak;
  bool isFlipped = false;
  std::vector<engine::Ref<ForceRay>> forceRays;
  engine::Ref<engine::GameObject> forceRay;
  std::string stonecrisp;
  int dir = 1;
  Direct direct = Direct::right;
  std::vector<std::string> layerMaskBlock{"Balloon", "Player", "Stone", "Obstacle"};
  engine::Ref<engine::AudioSource> audioSource;
  float force = 400;
  int ID = 0;
  bool playSound = true;
  int type = 0;
  bool isExplode = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  // Damage from outside: 1 breaks its looks, 2 stops it for good.
  void setFan(int fanType);

  template <class B>
  static void Reflect(B& b) {
    b.Field("fan", &Vanilator::fan);
    b.Field("graphic", &Vanilator::graphic);
    b.Field("fanBreak", &Vanilator::fanBreak);
    b.Field("graphicBreak", &Vanilator::graphicBreak);
    b.Field("forceRay", &Vanilator::forceRay);
    b.Field("direct", &Vanilator::direct);
    b.Field("layerMaskBlock", &Vanilator::layerMaskBlock);
    b.Field("force", &Vanilator::force);
    b.Field("ID", &Vanilator::ID);
  }

 private:
  void Hum();
  void EmitStreaks();
  engine::LayerMask mask_ = 0;
  ForceRayBundle air_;
};

}  // namespace game::balloon

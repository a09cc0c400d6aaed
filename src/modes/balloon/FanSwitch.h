#pragma once
// A fan with a sliding handle (the component sits on the handle, its parent is the fan): the
// handle dragged right snaps to its right end and the fan blows one way, dragged left the
// other way; let go, it springs back to rest and the fan stops. Its presses on its own collider
// come from the engine's collider-pointer service.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/kit/ColliderPointer.h"
#include "modes/balloon/BalloonTypes.h"
#include "modes/balloon/ForceRay.h"

namespace engine {
class GameObject;
}

namespace game::balloon {

class FanSwitch : public engine::Component, public engine::ColliderPointerHandler {
 public:
  static constexpr int kRayCount = 10;
  static constexpr float kRaySpread = 20;
  static constexpr float kPropellerDegreesPerSecond = 900;

  engine::Vec2 mousepos{}, clickedPos{}, offSet{};
  float min = 0, max = 0;
  engine::Vec2 startPos{};
  std::vector<engine::Ref<ForceRay>> forceRays;
  engine::Ref<engine::GameObject> forceRay;
  std::string stonecrisp;
  int dir = 0;
  int isFlipped = 1;
  engine::Ref<engine::GameObject> propeller;
  engine::Vec2 parentStartPos{};
  Direct direct = Direct::left;
  int directInt = 1;
  std::vector<std::string> layerMaskFan{"Balloon", "Player", "Stone", "Wall",
                                        "Item",    "Hazard", "Enemy"};
  bool isExplode = false;
  float force = 400;
  float offSetMin = -0.3f;
  float offsetMax = 0.3f;
  bool isOn = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void Awake() override;
  void OnColliderPointerDown(const engine::ColliderPointerEvent& e) override;
  void OnColliderPointerDrag(const engine::ColliderPointerEvent& e) override;
  void OnColliderPointerUp(const engine::ColliderPointerEvent& e) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("propeller", &FanSwitch::propeller);
    b.Field("direct", &FanSwitch::direct);
    b.Field("layerMaskFan", &FanSwitch::layerMaskFan);
    b.Field("force", &FanSwitch::force);
    b.Field("offSetMin", &FanSwitch::offSetMin);
    b.Field("offsetMax", &FanSwitch::offsetMax);
  }

 private:
  void EmitStreaks();
  engine::LayerMask mask_ = 0;
  ForceRayBundle air_;
};

}  // namespace game::balloon

#pragma once
// A fan driven by a switch button: while a button is held it blows (or sucks) along its axis
// with ten rays spread over its height, pushing every body a ray finds, and shows its spin and
// wind streaks. Mirrored fans (parent scaled -1 in x) face left or down.

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "modes/balloon/ForceRay.h"
#include "modes/balloon/SwitchActivation.h"

namespace game::balloon {

class Fan : public SwitchActivation {
 public:
  static constexpr int kRayCount = 10;
  static constexpr float kRaySpread = 20;

  std::vector<engine::Ref<ForceRay>> forceRays;
  std::string stonecrisp;
  engine::Ref<engine::Transform> forceRayParent;
  bool isHorizontal = true;
  float force = 400;
  float speedFan = 0.2f;
  int directional = 1;
  bool isFlipped = false;
  bool isOn = false;
  bool isExplode = false;
  std::vector<std::string> layerMaskFan{"Balloon", "Player", "Stone", "Obstacle"};

  void Start() override;
  void Update() override;

  void OnSwitchDown() override { TurnOn(-1); }
  void OnSwitchUp() override { TurnOn(+1); }
  void OnSwitchRight() override { TurnOn(+1); }
  void OnSwitchLeft() override { TurnOn(-1); }
  void OnSwitchExit() override;

  // The way pushed bodies move along the fan's axis: +1 right (up), -1 left (down).
  float PushSign() const { return isFlipped ? -float(directional) : float(directional); }
  engine::Vec2 RayDirection() const;

  template <class B>
  static void Reflect(B& b) {
    SwitchActivation::Reflect(b);
    b.Field("forceRayParent", &Fan::forceRayParent);
    b.Field("isHorizontal", &Fan::isHorizontal);
    b.Field("force", &Fan::force);
    b.Field("speedFan", &Fan::speedFan);
    b.Field("layerMaskFan", &Fan::layerMaskFan);
  }

 private:
  void TurnOn(int direction);
  void EmitStreaks();
  engine::LayerMask mask_ = 0;
  ForceRayBundle air_;
  // The blades' turn about their own x axis, drawn as a cosine squash of the y scale.
  float spinDegrees_ = 0;
  engine::Vec2 graphicScale_{1, 1};
};

}  // namespace game::balloon

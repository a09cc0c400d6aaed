#pragma once
// The getaway car at the exit. A prisoner touching it leaves play and climbs in; a second
// later the car rocks with its "get_in". When that was the last prisoner in play the level is
// won: the camera settles on the car, a win banner pops, the engine starts and the car drives
// off twenty of its widths along `animationCurve`.

#include "engine/anim/EaseCurve.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace game::escape {

class PrisonMovement;

class GoalFlag : public engine::Component {
 public:
  static constexpr float kGetInDelay = 1;
  static constexpr float kDriveDistance = 20;  // times the flag's x scale
  static constexpr float kDriveSeconds = 1;

  engine::Ref<engine::SkeletonAnimation> textWin;
  engine::Ref<engine::SkeletonAnimation> car;
  engine::EaseCurve animationCurve;
  engine::Ref<engine::GameObject> vfx_Smoke;

  void InteractCharacter(PrisonMovement& player);
  int boardings() const { return boardings_; }
  bool drivingOff() const { return drivingOff_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("textWin", &GoalFlag::textWin);
    b.Field("car", &GoalFlag::car);
    b.Field("animationCurve", &GoalFlag::animationCurve);
    b.Field("vfx_Smoke", &GoalFlag::vfx_Smoke);
  }

 private:
  engine::Routine GetIn();
  engine::Routine DriveOff();
  int boardings_ = 0;
  bool drivingOff_ = false;
};

}  // namespace game::escape

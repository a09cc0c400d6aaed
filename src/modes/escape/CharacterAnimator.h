#pragma once
// Plays a prisoner's skeletal animations (track 0) for its movement state, with the diamond
// variant once it carries a diamond, its facing, and the gas-mask skin.

#include <array>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "modes/escape/eTypeMovement.h"

namespace game::escape {

class CharacterAnimator : public engine::Component {
 public:
  // Animation names; "{0}" stands for "diamond_" on a prisoner carrying a diamond.
  static constexpr std::array<std::string_view, 6> idleAnim{
      "Mode_Escape/{0}idle",  "Mode_Escape/{0}idle2", "Mode_Escape/{0}idle3",
      "Mode_Escape/{0}idle4", "Mode_Escape/{0}idle5", "Mode_Escape/{0}idle6"};
  static constexpr std::array<std::string_view, 3> runAnim{
      "Mode_Escape/{0}run", "Mode_Escape/{0}run2", "Mode_Escape/{0}run3"};
  static constexpr std::array<std::string_view, 3> flyAnim{
      "Mode_Escape/{0}air1", "Mode_Escape/{0}air2", "Mode_Escape/{0}air3"};
  static constexpr std::string_view fallAnim = "Mode_Escape/{0}falling";
  static constexpr std::string_view jumpAnim = "Mode_Escape/{0}jump_in";
  static constexpr std::string_view swimAnim = "Mode_Escape/{0}swim";
  static constexpr std::string_view rescue = "Mode_Escape/help";
  static constexpr std::string_view swimIdleAnim = "Mode_Escape/{0}swim2";
  static constexpr std::string_view climbAnim = "Mode_Escape/{0}climb";
  static constexpr std::string_view carryAnim = "Mode_Escape/carry";
  static constexpr std::string_view winAnim = "Mode_Escape/win";
  static constexpr std::string_view climbCarAnim = "Mode_Escape/{0}car3";
  static constexpr std::string_view teleIn = "Mode_Escape/{0}tele_in";
  static constexpr std::string_view teleOut = "Mode_Escape/tele_out";

  static constexpr const char* kMaskSkin = "mask/mask";

  // Until the first request the state is Flying (a wind zone's Flying request then changes
  // nothing until another state was requested).
  eTypeMovement currentTypeMovement = eTypeMovement::Flying;
  bool currentFacing = false;

  void Start() override;

  engine::SkeletonAnimation* skeletonAnimation() const;
  void ChangeState(eTypeMovement state, bool haveDiamond);
  // Replays the current state with its diamond variant.
  void CollectDiamond();
  // Wears the player's current skin with the gas mask over it.
  void AddSkin();
  void SetFacingDirection(bool right, bool isForce);

  // A name of the table with "{0}" filled in.
  static std::string Name(std::string_view pattern, bool haveDiamond);
  // The animation a state plays and whether it loops; empty for Sliding.
  struct Clip {
    std::string name;
    bool loop = false;
  };
  Clip ClipOf(eTypeMovement state, bool haveDiamond) const;

  template <class B>
  static void Reflect(B&) {}

 private:
  void Play(const Clip& clip);
  mutable engine::Ref<engine::SkeletonAnimation> skeleton_;
};

}  // namespace game::escape

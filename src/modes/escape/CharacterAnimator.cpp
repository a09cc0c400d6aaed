/*
 * Chooses and plays a prisoner's animation on track 0 of its skeleton. ChangeState asks ClipOf for
 * the clip of a new state, with its name filled in by Name, and gives it to Play; CollectDiamond
 * replays the current state the same way. currentTypeMovement filters out repeated requests, and
 * the manager's type numbers pick the idle, run and fly variants.
 */
#include "modes/escape/CharacterAnimator.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "modes/escape/TunnelixManager.h"
#include "shell/Actor.h"
#include "shell/UserConfig.h"

namespace game::escape {

engine::SkeletonAnimation* CharacterAnimator::skeletonAnimation() const {
  // The search is repeated on each call for as long as the reference is empty.
  if (!skeleton_) skeleton_ = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
  return skeleton_.Get();
}

std::string CharacterAnimator::Name(std::string_view pattern, bool haveDiamond) {
  std::string name(pattern);
  // Mode_Escape/{0}run becomes Mode_Escape/diamond_run with a diamond and Mode_Escape/run without;
  // a pattern lacking the mark, such as Mode_Escape/carry, is returned unchanged.
  if (auto at = name.find("{0}"); at != std::string::npos)
    name.replace(at, 3, haveDiamond ? "diamond_" : "");
  return name;
}

void CharacterAnimator::Start() {
  auto* manager = TunnelixManager::Instance();
  int idle = manager ? manager->typeIdle : 0;
  // Goes straight to Play, so currentTypeMovement is left as it was. The remainder keeps the index
  // inside the table: with 6 idles, type 7 plays index 1.
  Play({Name(idleAnim[static_cast<size_t>(idle) % idleAnim.size()], false), true});
}

CharacterAnimator::Clip CharacterAnimator::ClipOf(eTypeMovement state, bool haveDiamond) const {
  auto* manager = TunnelixManager::Instance();
  size_t run = manager ? static_cast<size_t>(manager->typeRun) % runAnim.size() : 0;
  size_t fly = manager ? static_cast<size_t>(manager->typeFly) % flyAnim.size() : 0;
  auto clip = [&](std::string_view pattern, bool loop) {
    return Clip{Name(pattern, haveDiamond), loop};
  };
  switch (state) {
    case eTypeMovement::Grounded:
      // The level's idle variant applies only in Start; coming back to Grounded plays the first
      // idle.
      return clip(idleAnim[0], true);
    case eTypeMovement::Run:
      // A diamond carrier always runs the plain run, whatever the level's variant.
      return clip(runAnim[haveDiamond ? 0 : run], true);
    case eTypeMovement::Swim:
      return clip(swimAnim, true);
    case eTypeMovement::SwimIdle:
      return clip(swimIdleAnim, true);
    case eTypeMovement::Flying:
      return clip(flyAnim[fly], false);
    case eTypeMovement::Falling:
      return clip(fallAnim, false);
    case eTypeMovement::Climb:
      return clip(climbAnim, true);
    case eTypeMovement::Sliding:
      // Play ignores an empty name, so a slide keeps the animation that was already running.
      return {};
    case eTypeMovement::Carry:
      return clip(carryAnim, true);
    case eTypeMovement::ClimbCar:
      return clip(climbCarAnim, false);
    case eTypeMovement::Rescue:
      return clip(rescue, true);
    case eTypeMovement::TeleIn:
      return clip(teleIn, false);
    case eTypeMovement::TeleOut:
      return clip(teleOut, false);
    case eTypeMovement::Jump:
      return clip(jumpAnim, false);
  }
  return {};
}

void CharacterAnimator::Play(const Clip& clip) {
  if (clip.name.empty()) return;
  if (auto* skeleton = skeletonAnimation()) skeleton->SetAnimation(0, clip.name, clip.loop);
}

void CharacterAnimator::ChangeState(eTypeMovement state, bool haveDiamond) {
  // A repeated state is dropped even if haveDiamond differs, so picking up a diamond mid-state
  // needs CollectDiamond to change the clip.
  if (state == currentTypeMovement) return;
  currentTypeMovement = state;
  Play(ClipOf(state, haveDiamond));
}

void CharacterAnimator::CollectDiamond() {
  switch (currentTypeMovement) {
    case eTypeMovement::Sliding:
    case eTypeMovement::Carry:
    case eTypeMovement::Rescue:
    case eTypeMovement::TeleOut:
      return;  // these have no diamond variant: the pose carries on
    default:
      Play(ClipOf(currentTypeMovement, true));
  }
}

void CharacterAnimator::AddSkin() {
  auto* skeleton = skeletonAnimation();
  if (!skeleton) return;
  skeleton->SetSkins({std::to_string(UserConfig::Instance().CurrentSkinUsing()), kMaskSkin});
  skeleton->SetToSetupPose();
  // Setup pose resets the slots to the new skin's attachments; the pose on top is re-applied.
  if (auto* current = skeleton->GetCurrent(0)) {
    // Name and loop are copied first because SetAnimation replaces the entry that current points
    // to.
    std::string name = current->animationName;
    bool loop = current->loop;
    skeleton->SetAnimation(0, name, loop);
  }
  skeleton->Refresh();
}

void CharacterAnimator::SetFacingDirection(bool right, bool isForce) {
  // isForce applies the facing even when the stored value already matches.
  if (!isForce && right == currentFacing) return;
  currentFacing = right;
  // A prisoner mirrors through the shared actor base; a bare animator flips its skeleton.
  if (auto* actor = gameObject().GetComponent<Actor>())
    actor->Face(right);
  else if (auto* skeleton = skeletonAnimation())
    skeleton->flipX = right;
}

}  // namespace game::escape

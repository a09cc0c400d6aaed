/*
 * Carries a prisoner from the entrance to outTf in a routine: it is paused, slid into the
 * entrance, placed at the exit, slid onward and set moving again. Activation starts the trip and
 * lists the prisoner in passing_, which turns away repeat touches until Carry removes the entry at
 * the end.
 */
#include "modes/escape/Teleport.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "modes/escape/CharacterAnimator.h"
#include "modes/escape/LevelEffects.h"
#include "modes/escape/PrisonMovement.h"

namespace game::escape {

bool Teleport::CheckReferences(std::string& field, std::string& message) const {
  if (!outTf) {
    field = "outTf";
    message = "a teleport needs its exit (outTf)";
    return false;
  }
  if (transform().childCount() < 1) {
    field = "children";
    message = "a teleport needs its entrance graphic as its first child";
    return false;
  }
  return true;
}

void Teleport::Activation(PrisonMovement& player) {
  // The routine's own moves touch the entrance again; one trip per prisoner at a time.
  std::erase_if(passing_, [](const engine::Ref<PrisonMovement>& p) { return !p; });
  for (auto& p : passing_)
    if (p.Get() == &player) return;
  if (!outTf || transform().childCount() < 1) return;
  ++activations_;
  passing_.emplace_back(&player);
  PlayShot(world(), "Tele");
  // The routine outlives this call, so it gets a Ref it can test again after each wait.
  StartRoutine(Carry(engine::Ref<PrisonMovement>(&player)));
}

engine::Routine Teleport::Carry(engine::Ref<PrisonMovement> player) {
  if (!player) co_return;
  float entranceWidth = transform().GetChild(0)->localScale().x;
  player->PauseMove();
  engine::Transform& body = player->transform();
  engine::tween::MoveX(body, body.position().x + entranceWidth, kInSeconds)
      .SetEase(engine::Ease::Linear);
  if (auto* animator = player->characterAnimator())
    animator->ChangeState(eTypeMovement::TeleIn, false);
  co_await engine::Wait::Seconds(kInSeconds);
  if (!player || !outTf) co_return;
  float exitWidth = outTf->localScale().x;
  engine::Vec2 exit = outTf->position();
  // The entrance slide has to end before the jump, or a leftover tween step could pull the
  // prisoner back.
  engine::tween::Kill(player->transform());
  // With the exit at x 10 and a width of 2, the prisoner appears at 11 and slides to 14.
  player->transform().SetPosition({exit.x + 0.5f * exitWidth, exit.y});
  engine::tween::MoveX(player->transform(), exit.x + 2.0f * exitWidth, kOutSeconds)
      .SetEase(engine::Ease::Linear);
  co_await engine::Wait::Seconds(kResumeSeconds);
  if (!player) co_return;
  player->ResumeMove();
  std::erase_if(passing_, [&](const engine::Ref<PrisonMovement>& p) { return p == player; });
}

}  // namespace game::escape

/*
 * Records the state and sets all three image objects in one call, so the previous image goes off
 * as the new one comes on.
 */
#include "ui/LevelProgressChildUI.h"

#include "engine/core/GameObject.h"

namespace game {

void LevelProgressChildUI::Show(State s) {
  state_ = s;
  if (auto* go = doneLevel.Get()) go->SetActive(s == State::Done);
  if (auto* go = currentLevel.Get()) go->SetActive(s == State::Current);
  if (auto* go = nextLevel.Get()) go->SetActive(s == State::Next);
}

}  // namespace game

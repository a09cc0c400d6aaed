#pragma once
// What the hero and the enemies of this mode add to the shared actor: their animations live
// under one prefix, and their sounds, haptics and pooled effects go through the mode's hooks.

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "shell/Actor.h"
#include "shell/CharacterState.h"

namespace game::pinpull {

// The full name of one of this mode's character animations (they live under one folder).
inline std::string Pull(std::string_view name) {
  return CharacterState::In(CharacterState::ModePinPull, name);
}

// The value names of a cause-of-death enumeration: the keys its death table must have.
template <class E>
const std::vector<std::string>& CauseNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, value] : NamesOf(E{})) out.emplace_back(name);
    return out;
  }();
  return names;
}

template <class E>
const char* CauseName(E cause) {
  for (const auto& [name, value] : NamesOf(E{}))
    if (value == cause) return name;
  return "";
}

class PinPullActor : public Actor {
 protected:
  std::string AnimationName(std::string_view name) const override { return Pull(name); }
  void PlaySound(const std::string& name) override;
  void SpawnDeathEffect(engine::PoolKind kind, engine::Vec2 at, float scale,
                        float seconds) override;
};

}  // namespace game::pinpull

#pragma once
// What the hero and the enemies of this mode add to the shared actor: their animations live
// under one prefix, and their sounds, haptics and pooled effects go through the mode's hooks.

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "shell/Actor.h"

namespace game::pinpull {

// Every hero and enemy animation of this mode lives under this prefix.
inline constexpr const char* kPullPrefix = "Mode_Pull/";
inline std::string Pull(const std::string& name) { return kPullPrefix + name; }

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
  std::string AnimationName(const std::string& name) const override { return Pull(name); }
  void PlaySound(const std::string& name) override;
  void SpawnDeathEffect(engine::PoolKind kind, engine::Vec2 at, float scale,
                        float seconds) override;
};

}  // namespace game::pinpull

#pragma once
// How each mode's manager takes a level the loader has just placed. The mode libraries sit
// above the shell, so they register their hand-over here (once, when the app installs them);
// the loader calls it and then raises "LoadLevel" with the payload it returns.

#include <any>
#include <functional>
#include <map>

#include "engine/core/Subsystem.h"
#include "shell/eModeGame.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace game {

class LevelHandOvers : public engine::Subsystem {
 public:
  // Gets the placed level's root; returns the "LoadLevel" payload (empty for none).
  using HandOver = std::function<std::any(engine::GameObject& level)>;

  static LevelHandOvers& Of(engine::World& world);

  void Set(eModeGame mode, HandOver handOver) { handOvers_[mode] = std::move(handOver); }
  const HandOver* Find(eModeGame mode) const {
    auto it = handOvers_.find(mode);
    return it == handOvers_.end() ? nullptr : &it->second;
  }

 private:
  std::map<eModeGame, HandOver> handOvers_;
};

}  // namespace game

#pragma once
// How each mode's manager takes a level the loader has just placed. The mode libraries sit
// above the shell, so they register their hand-over here (once, when the app installs them);
// the loader calls it and then raises "LoadLevel" with the payload it returns.

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Subsystem.h"
#include "shell/eModeGame.h"

namespace engine {
class World;
class GameObject;
struct Template;
}  // namespace engine

namespace game {

class LevelHandOvers : public engine::Subsystem {
 public:
  // Gets the placed level's root; returns the "LoadLevel" payload (empty for none).
  using HandOver = std::function<std::any(engine::GameObject& level)>;

  // Looks at a mode's level template before anything is placed; returns the problem that
  // stops the load ("FILE: JSON path: what is wrong"), or nothing.
  using Check = std::function<std::optional<std::string>(const engine::Template& level)>;

  static LevelHandOvers& Of(engine::World& world);

  void Set(eModeGame mode, HandOver handOver) { handOvers_[mode] = std::move(handOver); }
  const HandOver* Find(eModeGame mode) const {
    auto it = handOvers_.find(mode);
    return it == handOvers_.end() ? nullptr : &it->second;
  }
  void SetCheck(eModeGame mode, Check check) { checks_[mode] = std::move(check); }
  const Check* FindCheck(eModeGame mode) const {
    auto it = checks_.find(mode);
    return it == checks_.end() ? nullptr : &it->second;
  }

 private:
  std::map<eModeGame, HandOver> handOvers_;
  std::map<eModeGame, Check> checks_;
};

}  // namespace game

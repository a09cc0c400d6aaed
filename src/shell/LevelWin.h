#pragma once
// The steps a won level ends with in the level modes that share them (prison escape, balloon
// flight), and the collectables rule of their level start. Each mode counts its own level
// and raises "EndGame" first, then hands over here:
//
//   user.LevelEscape.Set(user.LevelEscape() + 1);
//   bus.Emit(EventVariables::EndGame);
//   LevelWin::AdvanceProgress(world);
//   LevelWin::ShowResultOrContinue(world);

#include <map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace game {

struct LevelWin {
  // Unlocks the next level when this one was the newest, sends "lv_com_<LevelPlay>", then
  // moves LevelPlay on and marks the next level as not yet started.
  static void AdvanceProgress(engine::World& world);
  // Early levels (up to mergeLevel) run straight into the next one and count towards the
  // skin progress; later ones show the result screen.
  static void ShowResultOrContinue(engine::World& world);
  // The box lottery on the levels it is listed for, the win popup on the others.
  static void ShowResult(engine::World& world);

  // A collectable of a level and the id it gave itself.
  struct Collectable {
    int id = 0;
    engine::GameObject* item = nullptr;
  };
  // A replayed level offers none of its collectables; otherwise `byId` lists them and the
  // ones already taken in an earlier attempt stay hidden.
  static void PrepareCollectables(const std::vector<Collectable>& items,
                                  std::map<int, engine::Ref<engine::GameObject>>& byId);
};

}  // namespace game

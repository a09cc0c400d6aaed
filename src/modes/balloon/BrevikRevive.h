#pragma once
// Where a balloon level resumes after a revive: the room of the pop and the balloon's last
// checkpoint. It outlives the scene reload the revive goes through, so it lives in the world,
// not in the scene's manager. A checkpoint belongs to the level it was reached in: a level
// other than `levelPlay` starts at the bottom.

#include "engine/core/Math.h"
#include "engine/core/WorldSingleton.h"

namespace game::balloon {

struct BrevikRevive : engine::WorldService<BrevikRevive> {
  int idRoomRevive = 0;
  engine::Vec2 posCharacterRevive{};
  // The campaign position the checkpoint was reached at (0: none yet).
  int levelPlay = 0;

  // The room a level at `currentLevelPlay` starts in.
  int RoomFor(int currentLevelPlay) const {
    return levelPlay == currentLevelPlay ? idRoomRevive : 0;
  }
};

}  // namespace game::balloon

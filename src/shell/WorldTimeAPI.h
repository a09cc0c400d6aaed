#pragma once
// The game's view of network time: whether it is loaded, and the current date and time
// (UTC). Without the engine's network-time service it falls back to the system clock and
// reports itself not loaded.

#include <chrono>

namespace engine {
class World;
}

namespace game {

class WorldTimeAPI {
 public:
  static bool IsTimeLoaded(engine::World& world);
  static std::chrono::system_clock::time_point GetCurrentDateTime(engine::World& world);
};

}  // namespace game

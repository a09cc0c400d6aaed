#pragma once
// The tags the racing objects meet each other by.

namespace game::racing::tags {
inline constexpr const char* kStone = "Stone";    // obstacles
inline constexpr const char* kPlayer = "Player";  // the player's car (and coin probes)
inline constexpr const char* kPet = "Pet";        // removes road objects it meets
}  // namespace game::racing::tags

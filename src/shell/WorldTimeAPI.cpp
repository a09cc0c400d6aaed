/*
 * Looks up the world's NetworkTime service on each call; GetCurrentDateTime answers even without
 * it, so only IsTimeLoaded tells whether network time is behind the answer.
 */
#include "shell/WorldTimeAPI.h"

#include "engine/core/World.h"
#include "engine/platform/NetworkTime.h"

namespace game {

bool WorldTimeAPI::IsTimeLoaded(engine::World& world) {
  auto* time = world.Get<engine::NetworkTime>();
  return time && time->IsTimeLoaded();
}

std::chrono::system_clock::time_point WorldTimeAPI::GetCurrentDateTime(engine::World& world) {
  auto* time = world.Get<engine::NetworkTime>();
  return time ? time->Now() : std::chrono::system_clock::now();
}

}  // namespace game

#include "engine/core/WorldSingleton.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {

namespace {
// Set by WorldScope; the world's own entry points set one, so the frame loop never needs the
// fallback below.
thread_local World* scoped = nullptr;

// Every live world with the thread that made it, newest last. Guarded: worlds may be made and
// destroyed on different threads. Only read when no scope is open.
struct LiveWorlds {
  std::mutex mutex;
  std::vector<std::pair<std::thread::id, World*>> worlds;
};
LiveWorlds& Live() {
  static LiveWorlds live;
  return live;
}
}  // namespace

World* CurrentWorld() {
  if (scoped) return scoped;
  auto& live = Live();
  std::lock_guard lock(live.mutex);
  auto me = std::this_thread::get_id();
  for (auto it = live.worlds.rbegin(); it != live.worlds.rend(); ++it)
    if (it->first == me) return it->second;
  return nullptr;
}

WorldScope::WorldScope(World& world) : previous_(scoped) { scoped = &world; }
WorldScope::~WorldScope() { scoped = previous_; }

WorldSingletonBase::~WorldSingletonBase() {
  if (claimedIn_) claimedIn_->ReleaseSingleton(*this);
}

namespace detail {

size_t NewSingletonSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

void* CurrentSingleton(size_t slot) {
  World* w = CurrentWorld();
  return w ? w->SingletonAt(slot) : nullptr;
}

void* CurrentService(size_t slot, ServicePtr (*make)()) {
  World* w = CurrentWorld();
  if (!w) {
    std::fputs(
        "A per-world service was asked for on a thread with no world; "
        "open an engine::WorldScope first\n",
        stderr);
    std::abort();
  }
  return w->ServiceAt(slot, make);
}

void NoteWorldCreated(World& world) {
  auto& live = Live();
  std::lock_guard lock(live.mutex);
  live.worlds.emplace_back(std::this_thread::get_id(), &world);
}

void NoteWorldDestroyed(World& world) {
  auto& live = Live();
  std::lock_guard lock(live.mutex);
  std::erase_if(live.worlds, [&](auto& entry) { return entry.second == &world; });
}

}  // namespace detail
}  // namespace engine

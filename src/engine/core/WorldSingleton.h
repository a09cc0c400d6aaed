#pragma once
// Objects of which a world has at most one that matters (the game manager, the level manager,
// the player's progress), reached by type from anywhere in that world's code: `T::Instance()`.
// Two worlds in one process (tests, level checks searching on threads) each see their own.
//
// Adopting it is one line:
//
//   class GameManager : public engine::Component, public engine::WorldSingleton<GameManager>
//
// A component becomes its world's instance when it wakes (just before its Awake) and stops
// being it after its OnDestroy, so the last one to wake wins and a destroyed one is never
// returned. A service installed with World::AddSystem becomes the instance when installed.
// Plain objects that are simply there when first asked for (the player's progress) derive
// from WorldService<T> instead: `T::Instance()` makes one in the current world on first use,
// and the world deletes it with itself.
//
// Which world is "current" on a thread:
//   1. while a world runs code of its own (Step, Instantiate, CreateGameObject, AddComponent,
//      SetActive, SetEnabled, AddSystem, its destructor), that world;
//   2. inside a WorldScope, the scope's world (tools and tests that drive several worlds, or
//      call into a second world's objects directly);
//   3. otherwise the newest world created on this thread that is still alive, so a program or
//      test with one world needs nothing at all.
// The choice is a thread-local pointer rather than a world parameter on every call because the
// game's code reaches these objects from deep inside callbacks that have no world at hand, and
// because each world is only ever run by one thread at a time: a thread that steps a world makes
// it current for exactly that stretch.

#include <cstddef>
#include <memory>

namespace engine {

class World;

// The world `T::Instance()` looks in on this thread, or nullptr.
World* CurrentWorld();

// Makes `world` current on this thread until the scope ends (scopes nest).
class WorldScope {
 public:
  explicit WorldScope(World& world);
  ~WorldScope();
  WorldScope(const WorldScope&) = delete;
  WorldScope& operator=(const WorldScope&) = delete;

 private:
  World* previous_;
};

namespace detail {
// A number per singleton type, the same in every world (slots of World's tables).
size_t NewSingletonSlot();
// The current world's object in `slot`, or nullptr (also when no world is current).
void* CurrentSingleton(size_t slot);
using ServicePtr = std::unique_ptr<void, void (*)(void*)>;
// The current world's service in `slot`, made by `make` on first use; aborts with a message
// when no world is current (a program error: there is nowhere to keep it).
void* CurrentService(size_t slot, ServicePtr (*make)());
// Kept by World's constructor and destructor: the live worlds and the thread that made each.
void NoteWorldCreated(World& world);
void NoteWorldDestroyed(World& world);
}  // namespace detail

// The type-independent part, which the world claims and releases.
class WorldSingletonBase {
 public:
  WorldSingletonBase(const WorldSingletonBase&) = delete;
  WorldSingletonBase& operator=(const WorldSingletonBase&) = delete;

 protected:
  WorldSingletonBase() = default;
  // Stops being its world's instance if it still is.
  ~WorldSingletonBase();

 private:
  friend class World;
  virtual size_t singletonSlot() const = 0;
  virtual void* singletonSelf() = 0;
  // Where it is claimed, kept so the destructor (past the derived part) needs no virtual call.
  World* claimedIn_ = nullptr;
  size_t claimedSlot_ = 0;
  void* claimedSelf_ = nullptr;
};

template <class T>
class WorldSingleton : public WorldSingletonBase {
 public:
  // The current world's instance, or nullptr.
  static T* Instance() { return static_cast<T*>(detail::CurrentSingleton(Slot())); }
  static size_t Slot() {
    static const size_t slot = detail::NewSingletonSlot();
    return slot;
  }

 protected:
  WorldSingleton() = default;
  ~WorldSingleton() = default;

 private:
  size_t singletonSlot() const final { return Slot(); }
  void* singletonSelf() final { return static_cast<T*>(this); }
};

template <class T>
class WorldService {
 public:
  // The current world's object, made on first use.
  static T& Instance() { return *static_cast<T*>(detail::CurrentService(Slot(), &Make)); }

 protected:
  WorldService() = default;

 private:
  static size_t Slot() {
    static const size_t slot = detail::NewSingletonSlot();
    return slot;
  }
  static detail::ServicePtr Make() {
    return detail::ServicePtr(new T(), [](void* p) { delete static_cast<T*>(p); });
  }
};

}  // namespace engine

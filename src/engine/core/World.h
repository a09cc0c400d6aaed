#pragma once
// One running game: its objects, clocks, random numbers, installed services, templates and
// scenes, and the frame loop that drives them (FrameLoop.h states the order).
// Tests create as many worlds as they like; nothing here is global: the objects the game reaches
// by type (WorldSingleton.h) are kept per world too.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSingleton.h"

namespace engine {

class Resources;
class SceneManager;

namespace detail {
// A number per service type, the same in every world (the index of World's service table).
size_t NewSystemSlot();
template <class T>
size_t SystemSlotOf() {
  static const size_t slot = NewSystemSlot();
  return slot;
}
}  // namespace detail

struct WorldOptions {
  std::filesystem::path dataRoot;  // the data/ folder; empty: the build's data folder
  uint64_t seed = 1;
  bool headless = true;  // real time is virtual and advances with the frames
  float headlessFrameSeconds = 1.0f / 60.0f;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const WorldOptions& options() const { return options_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  // Counts re-parentings of any object in this world, so a cache of what lies above an object
  // (a control's canvas groups) can tell cheaply that it must look again.
  uint64_t hierarchyChanges() const { return hierarchyChanges_; }
  void NoteHierarchyChange() { ++hierarchyChanges_; }
  ComponentRegistry& registry() { return registry_; }
  Layers& layers() { return layers_; }
  Resources& resources() { return *resources_; }
  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& scheduler() { return scheduler_; }

  // ---- frame loop ----
  // Runs one frame of `realSeconds` of real time (headless callers pass the virtual frame).
  void Step(double realSeconds);
  // Runs one headless frame of options().headlessFrameSeconds.
  void StepHeadless() { Step(options_.headlessFrameSeconds); }
  // Runs frames until `seconds` of real time have passed.
  void RunFor(double seconds);
  // While paused (focus lost, minimised) Step only polls input and renders.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Tells every active component about focus and pause changes.
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationPause(bool paused);
  // Asks the app to end its loop (the window's close button, a script's "quit").
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- objects ----
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // Builds a template and places it; logs the error and returns nullptr when it fails.
  GameObject* Instantiate(std::string_view resourcePath, Transform* parent = nullptr);
  GameObject* Instantiate(std::string_view resourcePath, Vec2 position, float rotation = 0,
                          Transform* parent = nullptr);
  void DontDestroyOnLoad(GameObject& root);

  // Every live object, in creation order (objects being built by a template are not here).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& go : objects_)
      if ((includeInactive || go->activeInHierarchy()) && !go->IsDestroying())
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& go : objects_)
      if ((includeInactive || go->activeInHierarchy()) && !go->IsDestroying())
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
  }

  // ---- services ----
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    WorldScope scope(*this);
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    size_t slot = detail::SystemSlotOf<T>();
    if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = s.get();
    systems_.push_back(std::move(s));
    if constexpr (std::is_base_of_v<WorldSingletonBase, T>) ClaimSingleton(ref);
    return ref;
  }
  template <class T>
  T* Get() const {
    size_t slot = detail::SystemSlotOf<T>();
    return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
  }
  const std::vector<std::unique_ptr<Subsystem>>& systems() const { return systems_; }

  // ---- per-world singletons and services (WorldSingleton.h) ----
  // Makes `s` this world's instance of its type; ReleaseSingleton undoes it if it still is.
  void ClaimSingleton(WorldSingletonBase& s);
  void ReleaseSingleton(WorldSingletonBase& s);
  void* SingletonAt(size_t slot) const {
    return slot < singletons_.size() ? singletons_[slot] : nullptr;
  }
  // The service in `slot`, made by `make` on first use and deleted with the world.
  void* ServiceAt(size_t slot, detail::ServicePtr (*make)());

  // ---- used by GameObject, Component, Resources and SceneManager ----
  // A new object not yet in the world (templates build whole trees before waking them).
  std::unique_ptr<GameObject> NewDetachedObject(std::string name);
  // Puts built objects into the world; then wakes the tree below `root` (Awake, OnEnable).
  void Adopt(std::vector<std::unique_ptr<GameObject>> built, GameObject& root);
  void AssignId(Object& o) { o.instanceId_ = nextInstanceId_++; }
  void QueueStart(Component& c);
  // `go` (already in the world) has a component that overrides a frame callback now.
  void NoteFrameListener(GameObject& go);
  void MarkForDestroy(GameObject& go);
  void MarkComponentForDestroy(Component& c);
  // Destroys every object not marked persistent, at once, with callbacks (scene change).
  void DestroyAllExceptPersistent();
  // Drops the game time left over towards the next fixed step (scene change): a scene's
  // physics then runs in the same phase whatever was played before it.
  void RestartFixedStepPhase() { fixedAccumulator_ = 0; }

 private:
  void RunStarts();
  void FlushDestroys();
  void DestroyMarked();
  template <class Fn>
  void ForEachActiveComponent(Fn&& fn);
  // The same walk, over the objects with a component that overrides `callback` only.
  template <class Fn>
  void ForEachFrameListener(Component::FrameCallback callback, Fn&& fn);
  void MergeQueuedFrameListeners();

  WorldOptions options_;
  Time time_;
  Random random_;
  ComponentRegistry registry_;
  Layers layers_;
  RoutineScheduler scheduler_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Subsystem>> systems_;
  // The installed service of each type, by the type's slot (detail::SystemSlotOf): services
  // are looked up many times a frame from deep in game code, so a lookup is an index.
  std::vector<Subsystem*> systemSlots_;
  std::vector<void*> singletons_;                  // by WorldSingleton slot
  std::vector<void*> services_;                    // by WorldService slot
  std::vector<detail::ServicePtr> ownedServices_;  // in the order they were made

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Ref<Component>> pendingStart_;
  // Objects with a component that overrides Update, FixedUpdate or LateUpdate, in world
  // order; those that gained one after joining the world wait in the queue until the next
  // pass (their new components have not started yet anyway).
  std::vector<GameObject*> frameListeners_;
  std::vector<GameObject*> queuedFrameListeners_;
  bool destroyPending_ = false;
  bool componentDestroyPending_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
  double fixedAccumulator_ = 0;
  uint64_t nextInstanceId_ = 1;
  uint64_t hierarchyChanges_ = 0;
};

}  // namespace engine

/*
 * Builds and tears down a game world and runs its frames. A frame polls input, starts waiting
 * components, runs the fixed steps that game time has earned, then Update, routines, tweens,
 * animators and LateUpdate, and ends with deletions, scene work and rendering. Destroy requests
 * only set flags and the deletion waits for FlushDestroys, so a callback can ask for one in the
 * middle of a pass. Objects sit in one vector in creation order, and the index stored in each
 * keeps the separate list of frame listeners sorted. Step, Instantiate, CreateGameObject and the
 * destructor open a WorldScope, so lookups by type land in this world.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace engine {

void RegisterCoreComponents(ComponentRegistry& registry);

namespace {
std::filesystem::path DefaultDataRoot() { return std::filesystem::path(TT_DATA_DIR); }
}  // namespace

// Members initialise in their declared order: options_ comes before random_, so the seed is read
// from the moved-in copy, and time_ exists before scheduler_ receives it.
World::World(WorldOptions options)
    : options_(std::move(options)), random_(options_.seed), scheduler_(time_) {
  if (options_.dataRoot.empty()) options_.dataRoot = DefaultDataRoot();
  resources_ = std::make_unique<Resources>(*this, options_.dataRoot);
  auto layersFile = options_.dataRoot / "project" / "layers.json";
  // A data folder without this file is accepted silently. One that fails to load is logged and
  // construction goes on.
  if (std::filesystem::exists(layersFile)) {
    auto r = layers_.Load(layersFile);
    if (!r) Debug::LogError(r.error().Describe());
  }
  RegisterCoreComponents(registry_);
  scenes_ = std::make_unique<SceneManager>(*this);
  detail::NoteWorldCreated(*this);
}

World::~World() {
  // Another world may be newer on this thread or have a scope open. Without this scope, Instance()
  // calls in the callbacks below could resolve to that one.
  WorldScope scope(*this);
  // Objects go first, with their OnDisable/OnDestroy (singletons stop being the instance
  // there), while the services they may call are still installed; then the installed
  // services, then the plain per-world objects.
  scheduler_.StopEverything();
  // Marking touches only flags, so objects_ keeps its shape while this loop walks it.
  for (auto& go : objects_)
    if (!go->destroying_) MarkForDestroy(*go);
  FlushDestroys();
  frameListeners_.clear();
  queuedFrameListeners_.clear();
  objects_.clear();
  // A system that is also a singleton releases its claim from its destructor, which writes to
  // singletons_, so that table must still exist here.
  systems_.clear();
  while (!ownedServices_.empty()) ownedServices_.pop_back();
  services_.clear();
  detail::NoteWorldDestroyed(*this);
}

// Slots are handed out once per process, while each world keeps its own table indexed by them. The
// counter is atomic because worlds on different threads may meet a new type at the same moment.
size_t detail::NewSystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

// ---------------------------------------------------------------- singletons

void World::ClaimSingleton(WorldSingletonBase& s) {
  // Claimed in another world before (a singleton moved between worlds): leave that one first.
  if (s.claimedIn_ && s.claimedIn_ != this) s.claimedIn_->ReleaseSingleton(s);
  s.claimedSlot_ = s.singletonSlot();
  s.claimedSelf_ = s.singletonSelf();
  if (singletons_.size() <= s.claimedSlot_) singletons_.resize(s.claimedSlot_ + 1, nullptr);
  // The last claim wins. The previous holder is not told and still has claimedIn_ set, which is
  // why ReleaseSingleton compares pointers before it clears the slot.
  singletons_[s.claimedSlot_] = s.claimedSelf_;
  s.claimedIn_ = this;
}

void World::ReleaseSingleton(WorldSingletonBase& s) {
  if (s.claimedIn_ != this) return;
  // If A claims, then B claims the same slot, releasing A must leave B in place. Only the current
  // holder empties the slot.
  if (singletons_[s.claimedSlot_] == s.claimedSelf_) singletons_[s.claimedSlot_] = nullptr;
  s.claimedIn_ = nullptr;
}

void* World::ServiceAt(size_t slot, detail::ServicePtr (*make)()) {
  if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
  if (!services_[slot]) {
    // make() may itself ask for another service and so resize services_, hence the fresh index
    // afterwards instead of a held reference. A service made inside make() is pushed first, and
    // since the destructor pops from the back, it outlives the one that asked for it.
    ownedServices_.push_back(make());
    services_[slot] = ownedServices_.back().get();
  }
  return services_[slot];
}

// ---------------------------------------------------------------- frame loop

void World::Step(double realSeconds) {
  WorldScope scope(*this);
  // Services may be installed while the loop runs (the tween service on first use, from a
  // skeleton callback), so every pass over them goes by index.
  auto eachSystem = [this](auto&& fn) {
    // The reference passed to fn is to the heap object, not to the vector's element, so it stays
    // valid when fn installs a system and systems_ reallocates.
    for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
  };
  // Negative time counts as zero and a long stall is cut to the maximum: with a maximum of 0.1, a
  // two-second hitch advances the world by 0.1.
  float real = static_cast<float>(std::clamp(realSeconds, 0.0, double(time_.maximumDeltaTime)));
  eachSystem([this](Subsystem& s) { s.PollInput(*this); });
  // Tested after PollInput, so a pause set there takes effect in this same frame. The clocks and
  // frameCount stand still, and zero deltas keep rendering code from advancing anything by the
  // last frame's time.
  if (paused_) {
    time_.unscaledDeltaTime = 0;
    time_.deltaTime = 0;
    eachSystem([this](Subsystem& s) { s.Render(*this); });
    return;
  }
  time_.unscaledDeltaTime = real;
  time_.deltaTime = real * time_.timeScale;
  time_.unscaledTime += real;
  time_.time += time_.deltaTime;

  // Passes skip components that have not started, so running this first lets a component queued
  // before the frame get its Start and its first Update together.
  RunStarts();

  // Game time is saved up until it covers a step. With a step of 0.02 and frames of 0.0167, the
  // first frame runs none, the second reaches 0.0333, runs one and keeps 0.0133.
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  const float fixedDt = time_.fixedDeltaTime;
  // The 1e-7 lets a sum that rounding left just short still count as a full step. If the cap is
  // hit, at most one step is carried over: with a cap of 5, a step of 0.02 and 0.3 saved, five
  // steps leave 0.2, which is cut to 0.02.
  while (fixedDt > 0 && fixedAccumulator_ + 1e-7 >= fixedDt &&
         steps < time_.maxFixedStepsPerFrame) {
    fixedAccumulator_ -= fixedDt;
    ++steps;
    float frameDelta = time_.deltaTime;
    time_.inFixedStep = true;
    // Code that reads deltaTime during a fixed step gets the step length. The frame's own value is
    // put back after each step, for Update and what follows it.
    time_.deltaTime = fixedDt;
    time_.fixedTime += fixedDt;
    ++time_.fixedStepCount;
    ForEachFrameListener(Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    eachSystem([&](Subsystem& s) { s.PhysicsStep(*this, fixedDt); });
    scheduler_.RunFixedStep();
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  // A slow frame drops the steps it could not run instead of spiralling.
  if (steps == time_.maxFixedStepsPerFrame)
    fixedAccumulator_ = std::min<double>(fixedAccumulator_, fixedDt);

  ForEachFrameListener(Component::kUpdate, [](Component& c) { c.Update(); });
  scheduler_.RunFrame();
  eachSystem(
      [this](Subsystem& s) { s.UpdateTweens(*this, time_.deltaTime, time_.unscaledDeltaTime); });
  eachSystem(
      [this](Subsystem& s) { s.UpdateAnimators(*this, time_.deltaTime, time_.unscaledDeltaTime); });
  // Runs after tweens and animators, so code that follows another object sees where they left it
  // this frame.
  ForEachFrameListener(Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
  FlushDestroys();
  scenes_->ProcessPending();
  eachSystem([this](Subsystem& s) { s.Render(*this); });
  ++time_.frameCount;
}

void World::RunFor(double seconds) {
  // The small slack keeps a clock that rounding left a hair below the target from costing one more
  // frame. Zero or negative seconds run no frame.
  double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end && !quitRequested_) StepHeadless();
}

void World::SetPaused(bool paused) { paused_ = paused; }

void World::BroadcastApplicationFocus(bool focused) {
  WorldScope scope(*this);
  ForEachActiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::BroadcastApplicationPause(bool pausedNow) {
  WorldScope scope(*this);
  ForEachActiveComponent([pausedNow](Component& c) { c.OnApplicationPause(pausedNow); });
}

template <class Fn>
void World::ForEachActiveComponent(Fn&& fn) {
  // Objects and components added during the pass wait for the next frame.
  size_t n = objects_.size();
  // The second bound covers a vector that shrinks during the pass, the first one that grows.
  for (size_t i = 0; i < n && i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (!go->activeInHierarchy_ || go->destroying_) continue;
    size_t m = go->components_.size();
    for (size_t k = 0; k < m && k < go->components_.size(); ++k) {
      Component& c = *go->components_[k];
      // Tested afresh for each component, because the callback before it may have disabled this
      // one or deactivated the whole object.
      if (c.enabled_ && c.started_ && !c.destroying_ && go->activeInHierarchy_) fn(c);
    }
  }
}

template <class Fn>
void World::ForEachFrameListener(Component::FrameCallback callback, Fn&& fn) {
  // Must come before the size is read and the walk begins: merging later would shift entries under
  // the index, skipping some objects and visiting others twice.
  MergeQueuedFrameListeners();
  // As ForEachActiveComponent: what joins during the pass waits for the next one.
  size_t n = frameListeners_.size();
  for (size_t i = 0; i < n && i < frameListeners_.size(); ++i) {
    GameObject* go = frameListeners_[i];
    if (!(go->frameMask_ & callback) || !go->activeInHierarchy_ || go->destroying_) continue;
    size_t m = go->components_.size();
    for (size_t k = 0; k < m && k < go->components_.size(); ++k) {
      Component& c = *go->components_[k];
      if (c.Hears(callback) && c.enabled_ && c.started_ && !c.destroying_ && go->activeInHierarchy_)
        fn(c);
    }
  }
}

// Queues without checking for duplicates, so the caller must test inFrameList_ first. The object
// needs its worldIndex_ by now, since the merge sorts by it.
void World::NoteFrameListener(GameObject& go) {
  go.inFrameList_ = true;
  queuedFrameListeners_.push_back(&go);
}

void World::MergeQueuedFrameListeners() {
  if (queuedFrameListeners_.empty()) return;
  auto byWorldOrder = [](const GameObject* a, const GameObject* b) {
    return a->worldIndex_ < b->worldIndex_;
  };
  std::sort(queuedFrameListeners_.begin(), queuedFrameListeners_.end(), byWorldOrder);
  // Kept as an offset because the insert may reallocate and invalidate iterators. With indices 0,
  // 4, 7 listed and 5, 2 queued, the queue sorts to 2, 5 and the merge gives 0, 2, 4, 5, 7.
  auto mid = static_cast<std::ptrdiff_t>(frameListeners_.size());
  frameListeners_.insert(frameListeners_.end(), queuedFrameListeners_.begin(),
                         queuedFrameListeners_.end());
  std::inplace_merge(frameListeners_.begin(), frameListeners_.begin() + mid, frameListeners_.end(),
                     byWorldOrder);
  queuedFrameListeners_.clear();
}

void World::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  // Held as a Ref, so a component deleted before its turn reads as null in RunStarts.
  pendingStart_.emplace_back(&c);
}

void World::RunStarts() {
  // Start may enable more components; those start next frame.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& ref : pending) {
    Component* c = ref.Get();
    if (!c) continue;
    // Cleared before the checks below, otherwise a component skipped for being disabled could not
    // be queued again.
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
    // Set before the call, so a QueueStart for this component from inside its own Start does
    // nothing.
    c->started_ = true;
    c->Start();
  }
}

// ---------------------------------------------------------------- objects

std::unique_ptr<GameObject> World::NewDetachedObject(std::string name) {
  auto go = std::make_unique<GameObject>(*this, std::move(name));
  AssignId(*go);
  return go;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  WorldScope scope(*this);
  std::vector<std::unique_ptr<GameObject>> one;
  one.push_back(NewDetachedObject(std::move(name)));
  GameObject& go = *one.back();
  // Parented before Adopt, so the object wakes already in its place. Passing false leaves its
  // local values untouched.
  if (parent) go.transform().SetParent(parent, false);
  Adopt(std::move(one), go);
  return go;
}

void World::Adopt(std::vector<std::unique_ptr<GameObject>> built, GameObject& root) {
  WorldScope scope(*this);
  for (auto& go : built) {
    go->registered_ = true;
    // Keeps objects_[i]->worldIndex_ == i, which DestroyMarked restores after removals.
    go->worldIndex_ = objects_.size();
    // Newer than every listed object, so appending keeps the list in world order.
    if (go->frameMask_ && !go->inFrameList_) {
      go->inFrameList_ = true;
      frameListeners_.push_back(go.get());
    }
    objects_.push_back(std::move(go));
  }
  // Waits until the whole batch is registered, so an Awake can already find the other objects
  // built with it.
  root.RefreshActive();
}

GameObject* World::Instantiate(std::string_view resourcePath, Transform* parent) {
  WorldScope scope(*this);
  auto r = resources_->Instantiate(resourcePath, parent);
  if (!r) {
    Debug::LogError(r.error().Describe());
    return nullptr;
  }
  return r.value();
}

GameObject* World::Instantiate(std::string_view resourcePath, Vec2 position, float rotation,
                               Transform* parent) {
  GameObject* go = Instantiate(resourcePath, parent);
  if (go) {
    // These are world values even when a parent is given, and they are applied once the template
    // has been built.
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
  }
  return go;
}

void World::DontDestroyOnLoad(GameObject& go) {
  // The flag goes on the root because DestroyAllExceptPersistent looks only at roots, so calling
  // this on a child keeps its whole tree.
  go.transform().root()->gameObject().persistent_ = true;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  for (auto& go : objects_) {
    if (go->destroying_ || !go->activeInHierarchy_) continue;
    if (slash == std::string_view::npos) {
      if (go->name() == first) return go.get();
    } else if (!go->transform().parent() && go->name() == first) {
      // For "A/B/C", a root named A is asked for "B/C". If it has no such descendant, the search
      // goes on to the next root named A.
      if (Transform* t = go->transform().Find(nameOrPath.substr(slash + 1)))
        return &t->gameObject();
    }
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& go : objects_)
    if (!go->destroying_ && go->activeInHierarchy_ && go->tag() == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (!go->destroying_ && go->activeInHierarchy_ && go->tag() == tag) out.push_back(go.get());
  return out;
}

// ---------------------------------------------------------------- destruction

void World::MarkForDestroy(GameObject& go) {
  if (go.destroying_) return;
  go.destroying_ = true;
  destroyPending_ = true;
  // The whole subtree is marked at once, so a later flush has no need to look for children.
  for (Transform* child : go.transform().children()) MarkForDestroy(child->gameObject());
}

void World::MarkComponentForDestroy(Component&) { componentDestroyPending_ = true; }

void World::FlushDestroys() {
  // Callbacks of a destroy may destroy more; keep going until nothing is left.
  for (int round = 0; round < 16 && (destroyPending_ || componentDestroyPending_); ++round) {
    if (componentDestroyPending_) {
      // Lowered before the work, so a request made during it raises the flag again for another
      // round. After 16 rounds a flag still raised waits for the next flush.
      componentDestroyPending_ = false;
      size_t n = objects_.size();
      for (size_t i = 0; i < n && i < objects_.size(); ++i)
        if (!objects_[i]->destroying_) objects_[i]->RemoveDestroyedComponents();
    }
    if (destroyPending_) {
      destroyPending_ = false;
      DestroyMarked();
    }
  }
}

void World::DestroyMarked() {
  // Deliver callbacks first, children before parents, while every object is still whole.
  std::vector<GameObject*> doomed;
  for (auto& go : objects_)
    if (go->destroying_) doomed.push_back(go.get());
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    GameObject& go = **it;
    for (size_t k = 0; k < go.components_.size(); ++k) {
      Component& c = *go.components_[k];
      if (c.enableDelivered_) {
        // Cleared before the call, so an OnEnable is answered by one OnDisable even if the
        // callback leads back here.
        c.enableDelivered_ = false;
        c.OnDisable();
      }
      // A component that never woke gets no OnDestroy.
      if (c.awoken_ && !c.destroying_) {
        c.destroying_ = true;
        c.DeliverOnDestroy();
      }
      c.destroying_ = true;
      // Comes after the callbacks, so routines and invokes they started are stopped as well.
      c.StopAllRoutines();
      c.CancelInvoke();
    }
    go.activeInHierarchy_ = false;
  }
  // Detach the doomed trees from surviving parents, expire every Ref, then delete.
  for (GameObject* go : doomed) {
    Transform* p = go->transform().parent();
    if (p && !p->gameObject().destroying_) std::erase(p->children_, &go->transform());
    // Every Ref to the doomed objects expires before the first deletion, so a destructor that
    // follows one finds null and not a deleted neighbour.
    for (auto& c : go->components_) c->ExpireLifetime();
    go->ExpireLifetime();
  }
  auto doomedListener = [](const GameObject* go) { return go->destroying_; };
  // These lists hold raw pointers and the test reads the object, so the purge has to happen while
  // the objects still exist.
  std::erase_if(frameListeners_, doomedListener);
  std::erase_if(queuedFrameListeners_, doomedListener);
  std::vector<std::unique_ptr<GameObject>> dying;
  std::vector<std::unique_ptr<GameObject>> alive;
  alive.reserve(objects_.size());
  for (auto& go : objects_) (go->destroying_ ? dying : alive).push_back(std::move(go));
  // The survivors are back in place before the first destructor runs, so code reached from there
  // does not meet dying objects in objects_.
  objects_ = std::move(alive);
  // Closes the gaps: if 1 of 0 to 3 dies, 2 and 3 become 1 and 2. Relative order is unchanged, so
  // frameListeners_ stays sorted without another sort.
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
  // Children first so no object outlives its parent's transform links.
  for (auto it = dying.rbegin(); it != dying.rend(); ++it) {
    (*it)->transform_.children_.clear();
    (*it)->transform_.parent_ = nullptr;
    it->reset();
  }
}

void World::DestroyAllExceptPersistent() {
  for (auto& go : objects_)
    if (!go->transform().parent() && !go->persistent_) MarkForDestroy(*go);
  FlushDestroys();
}

}  // namespace engine

#pragma once
// Behaviour attached to a game object. The world calls the virtuals below in the order fixed
// by FrameLoop.h; components own their routines and named invokes, which never outlive them
// and stop when the object is deactivated.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct Time;
// Defined by the physics service; declared here so contact callbacks can be overridden.
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const Time& time() const;

  // A disabled component gets no Update/FixedUpdate/LateUpdate but keeps its routines.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;
  void Destroy();
  bool IsDestroying() const { return destroying_; }

  template <class T>
  T* GetComponent() const;

  // ---- lifecycle, called by the world ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  // Contacts, delivered after each physics step (physics service). The empty defaults
  // mark the component as not listening to that callback, so a pool of liquid particles
  // does not pay a virtual call per contact on every collider and body; an override must
  // therefore not call these defaults.
  virtual void OnTriggerEnter2D(Collider2D& other);
  virtual void OnTriggerStay2D(Collider2D& other);
  virtual void OnTriggerExit2D(Collider2D& other);
  virtual void OnCollisionEnter2D(const Collision2D& collision);
  virtual void OnCollisionStay2D(const Collision2D& collision);
  virtual void OnCollisionExit2D(const Collision2D& collision);
  enum ContactCallback : uint8_t {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kCollisionEnter = 8,
    kCollisionStay = 16,
    kCollisionExit = 32,
  };
  // False when the component's type does not override the callback (known when it was
  // built by AddComponent or from a template, otherwise learnt when the default first runs).
  bool Hears(ContactCallback callback) const { return (contactDeaf_ & callback) == 0; }
  // The callbacks type T leaves to the defaults.
  template <class T>
  static constexpr uint8_t DeafContactsOf();
  // The per-frame callbacks, as bits: the world calls each only on components whose type
  // overrides it, so a pool of particles or a canvas of images costs the frame nothing.
  enum FrameCallback : uint8_t {
    kUpdate = 1,
    kFixedUpdate = 2,
    kLateUpdate = 4,
  };
  // False when the component's type does not override the callback (known when it was built
  // by AddComponent or from a template; a component made otherwise is called for all three).
  bool Hears(FrameCallback callback) const { return (frameDeaf_ & callback) == 0; }
  template <class T>
  static constexpr uint8_t DeafFramesOf();
  // Builds a component of type T that knows which contact and frame callbacks it ignores.
  template <class T, class... Args>
  static std::unique_ptr<T> Make(Args&&... args);
  // Structural changes of the owner, for services that mirror objects (physics bodies).
  virtual void OnLayerChanged() {}
  virtual void OnTransformParentChanged() {}
  // Application focus and pause, broadcast to every active component.
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  // Checks a template-built component once every reference of its template is resolved and
  // before anything wakes: rules a field cannot check alone (a reference that must be set,
  // what the referenced object holds). On false the load fails, naming `field` (a JSON path
  // below the component, "groundCheck" or "characterStart/1") and `message`, and nothing of
  // the template is placed.
  virtual bool CheckReferences(std::string& field, std::string& message) const { return true; }

  // ---- routines ----
  // Starts a routine owned by this component; it runs at once up to its first wait.
  RoutineHandle StartRoutine(std::string name, Routine routine);
  RoutineHandle StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }
  void StopRoutine(std::string_view name);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // ---- named invokes (game time) ----
  void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
  void InvokeRepeating(std::string name, float delaySeconds, float rateSeconds,
                       std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 private:
  friend class GameObject;
  friend class World;

  // Awake and OnDestroy as the world delivers them; a world singleton becomes its world's
  // instance just before its Awake and stops being it just after its OnDestroy.
  void DeliverAwake();
  void DeliverOnDestroy();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroying_ = false;
  bool startQueued_ = false;
  uint8_t contactDeaf_ = 0;  // ContactCallback bits the type leaves to the empty defaults
  uint8_t frameDeaf_ = 0;    // FrameCallback bits the type leaves to the empty defaults
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
constexpr uint8_t Component::DeafContactsOf() {
  uint8_t m = 0;
  using Trigger = void (Component::*)(Collider2D&);
  using Collision = void (Component::*)(const Collision2D&);
  // A type that overrides a callback names it as its own member, with its own class type.
  if constexpr (std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger>) m |= kTriggerEnter;
  if constexpr (std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger>) m |= kTriggerStay;
  if constexpr (std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger>) m |= kTriggerExit;
  if constexpr (std::is_same_v<decltype(&T::OnCollisionEnter2D), Collision>) m |= kCollisionEnter;
  if constexpr (std::is_same_v<decltype(&T::OnCollisionStay2D), Collision>) m |= kCollisionStay;
  if constexpr (std::is_same_v<decltype(&T::OnCollisionExit2D), Collision>) m |= kCollisionExit;
  return m;
}

template <class T>
constexpr uint8_t Component::DeafFramesOf() {
  uint8_t m = 0;
  using Callback = void (Component::*)();
  if constexpr (std::is_same_v<decltype(&T::Update), Callback>) m |= kUpdate;
  if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Callback>) m |= kFixedUpdate;
  if constexpr (std::is_same_v<decltype(&T::LateUpdate), Callback>) m |= kLateUpdate;
  return m;
}

template <class T, class... Args>
std::unique_ptr<T> Component::Make(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  c->contactDeaf_ = DeafContactsOf<T>();
  c->frameDeaf_ = DeafFramesOf<T>();
  return c;
}

inline Transform& Component::transform() const { return owner_->transform(); }

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace engine

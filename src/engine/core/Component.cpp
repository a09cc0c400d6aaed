/*
 * Carries out a component's lifecycle steps and forwards its routines and named invokes to the
 * world's scheduler. The world is reached through the owning object, so most calls check for an
 * owner first and do nothing without one. SetEnabled delivers the enable and disable callbacks
 * itself, using flags to keep them paired and to wake a component that has not been awake before.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

// The defaults listen to nothing and say so, so that delivery skips them from now on.
void Component::OnTriggerEnter2D(Collider2D&) { contactDeaf_ |= kTriggerEnter; }
void Component::OnTriggerStay2D(Collider2D&) { contactDeaf_ |= kTriggerStay; }
void Component::OnTriggerExit2D(Collider2D&) { contactDeaf_ |= kTriggerExit; }
void Component::OnCollisionEnter2D(const Collision2D&) { contactDeaf_ |= kCollisionEnter; }
void Component::OnCollisionStay2D(const Collision2D&) { contactDeaf_ |= kCollisionStay; }
void Component::OnCollisionExit2D(const Collision2D&) { contactDeaf_ |= kCollisionExit; }

void Component::DeliverAwake() {
  // Set before Awake runs, so disabling and re-enabling the component inside Awake does not
  // deliver Awake a second time.
  awoken_ = true;
  if (auto* singleton = dynamic_cast<WorldSingletonBase*>(this)) world().ClaimSingleton(*singleton);
  Awake();
}

void Component::DeliverOnDestroy() {
  OnDestroy();
  if (auto* singleton = dynamic_cast<WorldSingletonBase*>(this))
    world().ReleaseSingleton(*singleton);
}

// This and time() use the owner unchecked, so the component must already be attached to an object.
World& Component::world() const { return owner_->world(); }
const Time& Component::time() const { return owner_->world().time(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new setting is kept even when no callback can be delivered now.
  if (!owner_ || !owner_->registered_ || !owner_->activeInHierarchy() || destroying_) return;
  WorldScope scope(world());
  if (enabled && !enableDelivered_) {
    if (!awoken_) DeliverAwake();
    // Set before the callback, so that a component disabling itself inside OnEnable still receives
    // its OnDisable.
    enableDelivered_ = true;
    OnEnable();
    world().QueueStart(*this);
  } else if (!enabled && enableDelivered_) {
    enableDelivered_ = false;
    OnDisable();
  }
}

void Component::Destroy() {
  if (owner_) owner_->DestroyComponent(*this);
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
  // Like the engines level scripts are written for: an inactive object cannot start routines.
  if (!owner_ || !owner_->activeInHierarchy() || destroying_) return {};
  return world().scheduler().Start(*this, std::move(name), std::move(routine));
}

// Stopping needs just an owner, not an active object, so routines can be stopped where
// StartRoutine would refuse to start them.
void Component::StopRoutine(std::string_view name) {
  if (owner_) world().scheduler().Stop(*this, name);
}
void Component::StopRoutine(RoutineHandle handle) {
  if (owner_) world().scheduler().Stop(handle);
}
void Component::StopAllRoutines() {
  if (owner_) world().scheduler().StopAll(*this);
}
bool Component::IsRoutineRunning(std::string_view name) const {
  return owner_ && world().scheduler().IsRunning(*this, name);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  // As with routines, a request from an inactive or dying component is dropped, not postponed.
  if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
  world().scheduler().Invoke(*this, std::move(name), delaySeconds, -1, std::move(fn));
}
void Component::InvokeRepeating(std::string name, float delaySeconds, float rateSeconds,
                                std::function<void()> fn) {
  if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
  world().scheduler().Invoke(*this, std::move(name), delaySeconds, rateSeconds, std::move(fn));
}
void Component::CancelInvoke(std::string_view name) {
  if (owner_) world().scheduler().CancelInvoke(*this, name);
}
void Component::CancelInvoke() {
  if (owner_) world().scheduler().CancelAllInvokes(*this);
}
bool Component::IsInvoking(std::string_view name) const {
  return owner_ && world().scheduler().IsInvoking(*this, name);
}

}  // namespace engine

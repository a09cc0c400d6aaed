/*
 * Keeps component callbacks in step with the state of their object. RefreshActive carries an
 * active change down the subtree, and a flag on each component pairs OnEnable with OnDisable.
 * Until registered_ is set, neither SetActive nor attaching a component sends those callbacks.
 * Destruction has two stages: components are marked first, and RemoveDestroyedComponents later
 * sends their last callbacks, frees them and rebuilds the contact and frame masks from those that
 * remain.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
constexpr uint8_t kAllContacts = 0x3f;       // every Component::ContactCallback bit
constexpr uint8_t kAllFrameCallbacks = 0x7;  // every Component::FrameCallback bit
}  // namespace

GameObject::GameObject(World& world, std::string name)
    : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go first (last added first), while the object is still whole.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31 || layer == layer_) return;
  layer_ = layer;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!registered_) return;
  WorldScope scope(world_);
  RefreshActive();
}

// Components hear of the new parent before the active state is recomputed, so activeInHierarchy_
// still has its value from before the move when the first callback runs.
void GameObject::OnParentChanged() {
  if (!registered_) return;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnTransformParentChanged();
  RefreshActive();
}

bool GameObject::IsPersistent() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().persistent_;
}

// Reads the parent's activeInHierarchy_, so the parent has to be refreshed first, which the
// top-down recursion ensures. An active child under a parent just switched off computes false and
// is disabled too.
void GameObject::RefreshActive() {
  Transform* p = transform_.parent();
  bool should = activeSelf_ && !destroying_ && (!p || p->gameObject().activeInHierarchy_);
  if (should != activeInHierarchy_) {
    activeInHierarchy_ = should;
    // Index loops: a callback may add components or objects.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.destroying_) continue;
      if (should) {
        // Awake goes to disabled components as well, but OnEnable needs enabled_. The active state
        // is read again because Awake may have switched the object off, and the flag is set before
        // OnEnable so that a nested refresh does not send it twice.
        if (!c.awoken_) c.DeliverAwake();
        if (c.enabled_ && !c.enableDelivered_ && activeInHierarchy_) {
          c.enableDelivered_ = true;
          c.OnEnable();
          world_.QueueStart(c);
        }
      } else {
        if (c.enableDelivered_) {
          c.enableDelivered_ = false;
          c.OnDisable();
        }
        // A deactivated object's routines and invokes end, as level scripts expect.
        c.StopAllRoutines();
        c.CancelInvoke();
      }
    }
  }
  // Children follow; copy since callbacks may re-parent.
  auto children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActive();
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner, lists and id are in place before Awake runs, so the callback finds the component
  // attached.
  c.owner_ = this;
  components_.push_back(std::move(component));
  NoteContactListener(c);
  NoteFrameListener(c);
  world_.AssignId(c);
  if (registered_ && activeInHierarchy_) {
    WorldScope scope(world_);
    c.DeliverAwake();
    if (c.enabled_ && !c.destroying_ && activeInHierarchy_ && !c.enableDelivered_) {
      c.enableDelivered_ = true;
      c.OnEnable();
      world_.QueueStart(c);
    }
  }
  return c;
}

void GameObject::Destroy() {
  if (destroying_) return;
  world_.MarkForDestroy(*this);
}

void GameObject::DestroyComponent(Component& c) {
  if (c.destroying_) return;
  // Set at once, so GetComponent skips the component from now on although it is freed later.
  c.destroying_ = true;
  world_.MarkComponentForDestroy(c);
}

void GameObject::RemoveDestroyedComponents() {
  for (size_t i = 0; i < components_.size();) {
    Component& c = *components_[i];
    if (!c.destroying_) {
      ++i;
      continue;
    }
    // OnDisable comes before OnDestroy, and each is sent only if the matching OnEnable or Awake
    // was.
    if (c.enableDelivered_) {
      c.enableDelivered_ = false;
      c.OnDisable();
    }
    if (c.awoken_) c.DeliverOnDestroy();
    c.StopAllRoutines();
    c.CancelInvoke();
    c.ExpireLifetime();
    // Re-find: OnDestroy may have added components.
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](auto& p) { return p.get() == &c; });
    components_.erase(it);
  }
  // contactListeners_ holds raw pointers, so it is rebuilt once components are gone.
  RefreshContactListeners();
}

void GameObject::RefreshContactListeners() {
  contactMask_ = 0;
  contactListeners_.clear();
  frameMask_ = 0;  // the object stays in the world's list; an empty mask is skipped there
  for (auto& c : components_) {
    NoteContactListener(*c);
    NoteFrameListener(*c);
  }
}

void GameObject::NoteContactListener(Component& c) {
  // Deaf bits are inverted: contactDeaf_ 0x3e gives hears 0x01, while 0x3f gives 0 and the
  // component is not listed.
  if (uint8_t hears = static_cast<uint8_t>(~c.contactDeaf_ & kAllContacts)) {
    contactMask_ |= hears;
    contactListeners_.push_back(&c);
  }
}

void GameObject::NoteFrameListener(Component& c) {
  frameMask_ |= static_cast<uint8_t>(~c.frameDeaf_ & kAllFrameCallbacks);
  // Objects still being built by a template are listed when the world adopts them.
  if (frameMask_ && registered_ && !inFrameList_) world_.NoteFrameListener(*this);
}

}  // namespace engine

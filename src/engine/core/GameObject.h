#pragma once
// A named thing in the world: a transform, a tag, a layer, an active flag and the ordered list
// of components it owns. Game objects are created and destroyed through their World.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Layer index 0..31 (names come from data/project/layers.json through Layers).
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // The object's own flag, and whether it and every ancestor are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Marks the object (and its children) for destruction at the end of the frame.
  void Destroy();
  bool IsDestroying() const { return destroying_; }
  // Survives scene loads (root objects only; a child follows its root).
  bool IsPersistent() const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // Attaches an already built component; Awake/OnEnable follow the object's state.
  Component& AttachComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth-first search of this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Place in the world's object list: creation order, kept when other objects go.
  size_t worldIndex() const { return worldIndex_; }
  // Component::ContactCallback bits some component here may listen to, and those components
  // in order: the physics service skips objects, and components, that listen to nothing
  // (most of a liquid pool's).
  uint8_t contactMask() const { return contactMask_; }
  const std::vector<Component*>& contactListeners() const { return contactListeners_; }
  // Component::FrameCallback bits some component here overrides: the frame loop visits only
  // objects with any.
  uint8_t frameMask() const { return frameMask_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  // Recomputes activeInHierarchy for this subtree and delivers enable/disable callbacks.
  void RefreshActive();
  void OnParentChanged();
  void DestroyComponent(Component& c);
  void RemoveDestroyedComponents();
  void RefreshContactListeners();
  void NoteContactListener(Component& c);  // lists c when it handles any contact callback
  void NoteFrameListener(Component& c);    // tells the world when c handles a frame callback

  World& world_;
  // What contact delivery reads for every contact, kept together.
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the world first activates it
  bool destroying_ = false;
  bool persistent_ = false;
  bool registered_ = false;  // false while a template is still being built
  uint8_t contactMask_ = 0;
  uint8_t frameMask_ = 0;
  bool inFrameList_ = false;  // listed (or queued) in the world's frame listeners
  int layer_ = 0;
  std::vector<Component*> contactListeners_;
  Transform transform_;
  std::string name_;
  std::vector<std::unique_ptr<Component>> components_;
  size_t worldIndex_ = 0;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto c = Component::Make<T>(std::forward<Args>(args)...);
  T& ref = *c;
  AttachComponent(std::move(c));
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  // Nothing derives from a final component type, so its exact type is the only match, and
  // comparing that is far cheaper than a cast that walks the class hierarchy (the canvas
  // asks every object of a layout for its Canvas and RectTransform several times a frame).
  if constexpr (std::is_final_v<T>) {
    for (auto& c : components_)
      if (typeid(*c) == typeid(T) && !c->IsDestroying()) return static_cast<T*>(c.get());
  } else {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children()) {
    auto sub = child->gameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine

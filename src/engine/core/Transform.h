#pragma once
// Position, rotation (degrees about z) and scale of a game object, relative to its parent.
// The hierarchy lives here: children are kept in order, the parent is non-owning (objects are
// owned by the world; a parent's destruction destroys its children).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  // The owning object's lifetime token, so Ref<Transform> works like any other Ref.
  std::weak_ptr<const void> LifetimeToken() const;

  // Local values (relative to the parent).
  Vec2 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec2 localScale() const { return localScale_; }
  void SetLocalPosition(Vec2 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec2 s);

  // World values. Setting them keeps the parent as it is and solves for the local value.
  Vec2 position() const;
  float rotation() const;
  // Product of the scales up the chain (sign included: negative x means mirrored).
  Vec2 lossyScale() const;
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);
  void Translate(Vec2 delta) { SetPosition(position() + delta); }

  // Points and directions between this transform's space and world space.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformDirection(Vec2 local) const;
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }

  Transform* parent() const { return parent_; }
  // Re-parents; with keepWorld the world position/rotation stay where they are.
  void SetParent(Transform* newParent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Finds a descendant by a "A/B/C" path of names.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* root();
  bool IsChildOf(const Transform& other) const;

  // Bumped on every change of this transform or of any ancestor's; lets physics and
  // rendering tell cheaply whether they must resync.
  uint64_t version() const {
    uint64_t v = 0;
    for (const Transform* t = this; t; t = t->parent_) v += t->localVersion_;
    return v;
  }

 private:
  friend class World;
  void Touch() { ++localVersion_; }

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  uint64_t localVersion_ = 1;
};

}  // namespace engine

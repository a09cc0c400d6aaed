/*
 * Holds a 2D hierarchy in which each transform stores only local position, rotation and scale.
 * World values are worked out on demand by walking the parent chain, and the world setters convert
 * back to local values before storing them. Parent pointers and child lists mirror each other, so
 * SetParent() changes both.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

std::weak_ptr<const void> Transform::LifetimeToken() const { return owner_.LifetimeToken(); }

void Transform::SetLocalPosition(Vec2 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Touch();
}
void Transform::SetLocalScale(Vec2 s) {
  localScale_ = s;
  Touch();
}

// Each level scales, then rotates, then moves. With scale (2,2), rotation 180 and position (3,0),
// the point (1,0) becomes (2,0), (-2,0) and finally (1,0).
Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 p = local;
  for (const Transform* t = this; t; t = t->parent_)
    p = Vec2{p.x * t->localScale_.x, p.y * t->localScale_.y}.Rotated(t->localRotation_) +
        t->localPosition_;
  return p;
}

// Undoes the outermost ancestor first, and within a level the move, the rotation and then the
// scale. An axis with scale 0 can't be inverted and gives 0.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = (p - localPosition_).Rotated(-localRotation_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0,
          localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec2 Transform::TransformDirection(Vec2 local) const { return local.Rotated(rotation()); }

Vec2 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

// A child at 30 under a parent at 10 with scale (-1,1) gives -30 + 10 = -20. Two negative axes
// cancel out and don't count as mirrored.
float Transform::rotation() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->parent_) {
    // A mirrored ancestor turns rotations the other way.
    bool mirrored = (t->localScale_.x < 0) != (t->localScale_.y < 0);
    r = (mirrored ? -r : r) + t->localRotation_;
  }
  return r;
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
Vec2 Transform::lossyScale() const {
  Vec2 s{1, 1};
  for (const Transform* t = this; t; t = t->parent_)
    s = {s.x * t->localScale_.x, s.y * t->localScale_.y};
  return s;
}

void Transform::SetPosition(Vec2 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(float degrees) {
  SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // Read while the old parent is still linked, since all three depend on the ancestors.
  Vec2 worldPos = position();
  float worldRot = rotation();
  uint64_t before = version();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // Local scale is left as it is even with `keepWorld`, so the world scale may change with the new
  // parent.
  if (keepWorld) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
  }
  // The summed version must never go back, whatever the new ancestors hold.
  localVersion_ += before + 1;
  owner_.world().NoteHierarchyChange();
  owner_.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes one path segment per level and follows the first direct child of that name; "Arm/Hand"
// looks for Hand among Arm's children. A missing segment or an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_.name() == seg) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  std::erase(v, this);
  // Clamped after the removal, so the index counts the other siblings: among four children, 10
  // becomes 3, the last place.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
  Touch();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace engine

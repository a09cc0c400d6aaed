/*
 * Holds the authored fields of a capsule and hands them to reflection and to shape building.
 */
#pragma once
// A capsule collider: a box of `size` with fully rounded ends along `direction`.

#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };
// The unnamed parameter picks the overload by enum type and its value is ignored; the table is
// built once, on the first call.
inline const EnumNames<CapsuleDirection2D>& NamesOf(CapsuleDirection2D) {
  static const EnumNames<CapsuleDirection2D> n{{"Vertical", CapsuleDirection2D::Vertical},
                                               {"Horizontal", CapsuleDirection2D::Horizontal}};
  return n;
}

class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size{0.5f, 1};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

  template <class B>
  static void Reflect(B& b) {
    // The base call also installs the CheckFields check, which reaches this class through
    // BuildShapes and shapeField.
    Collider2D::Reflect(b);
    b.Field("size", &CapsuleCollider2D::size);
    b.Field("direction", &CapsuleCollider2D::direction);
  }
  void SetSize(Vec2 s) {
    size = s;
    Refresh();
  }
  std::optional<std::string> BuildShapes(std::vector<ColliderShape>& out) const override;
  const char* shapeField() const override { return "size"; }
};

}  // namespace engine

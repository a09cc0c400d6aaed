#pragma once
// A collider outline for the debug overlay, in world units. The renderer draws these when
// physics debug drawing is on; physics does not know how.

#include "engine/core/Math.h"

namespace engine {

struct DebugShape {
  enum class Kind { Segment, Circle };
  Kind kind = Kind::Segment;
  Vec2 a;  // segment start, or circle centre
  Vec2 b;  // segment end, or a point on the circle showing the body's rotation
  float radius = 0;
  Color color;
};

}  // namespace engine
